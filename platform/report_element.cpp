// report_element: to be written.
