// quick_report: to be written.
