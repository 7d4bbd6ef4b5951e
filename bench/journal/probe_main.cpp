// Starts and ends at once: the cost of loading the libraries it is linked with.
int main() { return 0; }
