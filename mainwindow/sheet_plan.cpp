// Sheet plan: to be written.
