// Label sheet: to be written.
