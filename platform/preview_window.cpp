// preview_window: to be written.
