// ostrilon-art: builds one texture atlas from an art manifest at build time.
//   ostrilon-art --atlas NAME --manifest FILE --palette FILE --twemoji DIR --rsvg PROGRAM --output DIR
//                --work DIR
#include <cstdio>
#include <map>
#include <string>

#include "tools/art/atlas_builder.h"

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2)
        args[argv[i]] = argv[i + 1];
    const char* required[] = {"--atlas", "--manifest", "--palette", "--twemoji",
                              "--rsvg",  "--output",   "--work"};
    for (const char* name : required) {
        if (!args.count(name) || argc % 2 == 0) {
            std::fprintf(
                stderr,
                "usage: ostrilon-art --atlas NAME --manifest FILE --palette FILE --twemoji DIR --rsvg "
                "PROGRAM --output DIR --work DIR\n");
            return 2;
        }
    }
    art::AtlasOptions options;
    options.atlas = args["--atlas"];
    options.manifest = args["--manifest"];
    options.palette = args["--palette"];
    options.twemoji = args["--twemoji"];
    options.rsvg = args["--rsvg"];
    options.output = args["--output"];
    options.work = args["--work"];
    std::string error;
    if (!art::BuildAtlas(options, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
