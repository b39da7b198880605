// ean: to be written.
