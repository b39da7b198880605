// digits: to be written.
