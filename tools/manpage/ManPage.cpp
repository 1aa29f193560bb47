// Writes the manual page tindlebrook(6) from the command line's table of flags.
//
//   tindlebrook_manpage VERSION DATE > tindlebrook.6

#include <iostream>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tindlebrook_manpage VERSION DATE\n";
        return 2;
    }
    std::cout << manualPage(argv[1], argv[2]);
    return std::cout.good() ? 0 : 1;
}
