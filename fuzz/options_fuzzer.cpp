// The command line: the input is split into arguments at zero bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"

// Builds an argument list shaped like a real command line, program name first and null last, and
// hands it to the option parser, whose result is dropped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"tablefootball"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    // Pushed even when empty: no input at all still gives one empty argument.
    words.push_back(word);
    std::vector<char*> argv;
    // Pointers are taken once words is complete, as a growing vector would move its strings.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    static_cast<void>(app::parseOptions(static_cast<int>(words.size()), argv.data()));
    return 0;
}
