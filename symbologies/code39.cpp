// code39: to be written.
