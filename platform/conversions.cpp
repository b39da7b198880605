// conversions: to be written.
