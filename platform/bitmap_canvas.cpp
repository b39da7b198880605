// bitmap_canvas: to be written.
