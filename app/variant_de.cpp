// Export variant constants: to be written.
