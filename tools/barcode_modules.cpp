// barcode-modules: to be written.
int main() { return 0; }
