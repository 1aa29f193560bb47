// Links one game folder's library with nothing above it; see CMakeLists.txt.
int main() {
    return 0;
}
