// Entry point of the game client `cellbreak`.
#include <cstdio>
#include <string>
#include <vector>

#include "Client.h"
#include "ClientOptions.h"

// Parses the arguments and returns RunClient's result as the exit code. Options that do not parse
// give the reason and usage on stderr and code 2; help prints to stdout and returns 0.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = cb::client::ParseClientOptions(args, &error);
    if (!options) {
        std::fprintf(stderr, "cellbreak: %s\n%s", error.c_str(), cb::client::ClientUsage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(cb::client::ClientUsage().c_str(), stdout);
        return 0;
    }
    return cb::client::RunClient(*options);
}
