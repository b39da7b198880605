// code128: to be written.
