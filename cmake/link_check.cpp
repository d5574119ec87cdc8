// The program of a folder's link check: it calls nothing, so the link takes every object of the
// folder's library only because the library is linked whole.
int main() { return 0; }
