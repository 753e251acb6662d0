// ostrilon-ico OUT.ico IN.png...: packs PNG pictures into one ICO (the server's site icon).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tools/ico/ico.h"

// Reads each picture whole into memory, hands them to BuildIco in command-line order and writes
// the bytes it returns. Exit code 2 means wrong usage, 1 a failed read, build or write.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: ostrilon-ico OUT.ico IN.png...\n");
        return 2;
    }
    std::vector<std::string> pngs;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "ostrilon-ico: cannot read %s\n", argv[i]);
            return 1;
        }
        pngs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string error;
    auto ico = tools::BuildIco(pngs, &error);
    if (!ico) {
        std::fprintf(stderr, "ostrilon-ico: %s\n", error.c_str());
        return 1;
    }
    // Opened only once the icon is built, so a bad picture leaves an existing output file as it
    // was.
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(ico->data(), static_cast<std::streamsize>(ico->size()));
    if (!out.good()) {
        std::fprintf(stderr, "ostrilon-ico: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
