// zel_qr_barcode: to be written.
