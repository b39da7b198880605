// bar_rendering: to be written.
