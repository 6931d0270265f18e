#include "tools/wordlistmaker.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using quendral::tools::WordListMaker;

constexpr std::string_view programName = "quendral-mkwordlist";
constexpr std::string_view standardInputName = "-";
constexpr int usageFailure = 2;
constexpr std::size_t readChunkSize = 1 << 16;

constexpr std::string_view usage = "Usage: quendral-mkwordlist --output-dir DIR [INPUT]\n"
                                   "\n"
                                   "Makes the word-list files vornb.dl_ (a-h), vornc.dl_ (i-q) and vorna.dl_ (r-z)\n"
                                   "in DIR from INPUT, a UTF-8 list of terms, one a line. Without INPUT, or with\n"
                                   "INPUT -, the terms are read from standard input. Terms whose first character\n"
                                   "is no letter a to z, of either case, go to vornb.dl_. Terms that a word-list\n"
                                   "file cannot hold are reported by line number and left out.\n"
                                   "\n"
                                   "  --output-dir DIR  the directory to write the three files into\n"
                                   "  --help            show this text\n";

struct Options
{
    bool help = false;
    std::string outputDirectory;
    std::string input{standardInputName};
};

void reportError(std::string_view message)
{
    std::cerr << programName << ": " << message << '\n';
}

// Reports what is wrong with the command line and gives nothing back then.
std::optional<Options> parseArguments(const std::vector<std::string_view> &arguments)
{
    Options options;
    bool haveInput = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            return options;
        }
        if (argument == "--output-dir") {
            if (index + 1 == arguments.size()) {
                reportError("--output-dir needs a directory");
                return std::nullopt;
            }
            options.outputDirectory = arguments[++index];
        } else if (argument.starts_with("--output-dir=")) {
            options.outputDirectory = argument.substr(argument.find('=') + 1);
        } else if (argument.starts_with('-') && argument != standardInputName) {
            reportError("unknown option " + std::string(argument));
            return std::nullopt;
        } else if (haveInput) {
            reportError("only one input file can be given");
            return std::nullopt;
        } else {
            options.input = argument;
            haveInput = true;
        }
    }
    if (options.outputDirectory.empty()) {
        reportError("--output-dir is missing");
        return std::nullopt;
    }
    return options;
}

// The whole of a stream, or nothing when reading fails (errno tells why).
std::optional<std::string> readAll(std::FILE *stream)
{
    std::string text;
    std::vector<char> chunk(readChunkSize);
    std::size_t count = 0;
    while ((count = std::fread(chunk.data(), 1, chunk.size(), stream)) > 0) {
        text.append(chunk.data(), count);
    }
    if (std::ferror(stream)) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> readInput(const std::string &input)
{
    const bool fromStandardInput = input == standardInputName;
    std::FILE *stream = fromStandardInput ? stdin : std::fopen(input.c_str(), "rb");
    std::optional<std::string> text = stream ? readAll(stream) : std::nullopt;
    const int failure = errno;
    if (stream && !fromStandardInput) {
        std::fclose(stream);
    }
    if (!text) {
        const std::string name = fromStandardInput ? std::string("standard input") : input;
        reportError("cannot read " + name + ": " + std::strerror(failure));
    }
    return text;
}

std::string termCount(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " term" : " terms");
}

void printSummary(const WordListMaker &maker)
{
    for (const quendral::tools::WordListFile &file : quendral::tools::wordListFiles) {
        std::cout << file.fileName << " (" << file.letters << "): " << termCount(maker.terms(file.list).size()) << '\n';
    }
    std::cout << "left out: " << termCount(maker.leftOut().size()) << '\n'
              << "duplicates written once: " << maker.duplicateCount() << '\n';
}

int makeWordLists(const Options &options)
{
    const std::optional<std::string> text = readInput(options.input);
    if (!text) {
        return EXIT_FAILURE;
    }
    WordListMaker maker;
    maker.addText(*text);
    for (const quendral::tools::LeftOutTerm &leftOut : maker.leftOut()) {
        reportError(leftOut.message());
    }
    if (const auto error = maker.writeFiles(options.outputDirectory)) {
        reportError(error->message());
        return EXIT_FAILURE;
    }
    printSummary(maker);
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const std::optional<Options> options = parseArguments(arguments);
    if (!options) {
        std::cerr << usage;
        return usageFailure;
    }
    if (options->help) {
        std::cout << usage;
        return EXIT_SUCCESS;
    }
    return makeWordLists(*options);
}
