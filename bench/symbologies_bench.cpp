// Encoder benchmarks: to be written.
