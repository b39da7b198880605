// interleaved2of5: to be written.
