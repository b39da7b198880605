// Import variant constants: to be written.
