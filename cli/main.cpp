// quelvar-cli: the loan calculator on the command line.

#include "cli/commands.hpp"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    try {
        return cli::run(argc, argv,
                        cli::io{std::cin, std::cout, std::cerr, isatty(STDOUT_FILENO) == 1});
    } catch (const std::exception& e) {
        std::cerr << "Error: " << e.what() << '\n';
        return 1;
    }
}
