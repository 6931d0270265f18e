#include "wordlistmaker.h"

#include "core/termcodec.h"
#include "core/termorder.h"
#include "core/windows1252.h"
#include "core/wordlistlines.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quendral::tools {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view lineEnd = "\r\n";

// The four forms of a UTF-8 sequence: the bits that mark its lead byte, how many
// continuation bytes follow, and the smallest code point it may carry (anything
// smaller is an overlong form).
struct SequenceForm
{
    unsigned char leadMask;
    unsigned char leadBits;
    std::size_t continuationCount;
    char32_t smallest;
};

constexpr std::array<SequenceForm, 4> sequenceForms = {{
    {0x80, 0x00, 0, 0x0},
    {0xE0, 0xC0, 1, 0x80},
    {0xF0, 0xE0, 2, 0x800},
    {0xF8, 0xF0, 3, 0x10000},
}};

constexpr unsigned char continuationMask = 0xC0;
constexpr unsigned char continuationBits = 0x80;
constexpr unsigned char continuationPayload = 0x3F;
constexpr int bitsPerContinuation = 6;
constexpr char32_t firstSurrogate = 0xD800;
constexpr char32_t lastSurrogate = 0xDFFF;
constexpr char32_t lastCodePoint = 0x10FFFF;
constexpr char32_t firstSupplementary = 0x10000;
constexpr char32_t lowSurrogateBase = 0xDC00;
constexpr int lowSurrogateBits = 10;
constexpr char32_t lowSurrogatePayload = 0x3FF;

unsigned char byteAt(std::string_view text, std::size_t index)
{
    return static_cast<unsigned char>(text[index]);
}

const SequenceForm *sequenceFormOf(unsigned char lead)
{
    const auto form = std::find_if(sequenceForms.begin(), sequenceForms.end(), [lead](const SequenceForm &candidate) {
        return (lead & candidate.leadMask) == candidate.leadBits;
    });
    return form == sequenceForms.end() ? nullptr : &*form;
}

// Reads the code point that starts at index and moves index past it; nothing for
// a malformed, overlong or truncated sequence, a surrogate or a code point beyond
// Unicode.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t &index)
{
    const unsigned char lead = byteAt(text, index);
    const SequenceForm *form = sequenceFormOf(lead);
    if (!form || text.size() - index <= form->continuationCount) {
        return std::nullopt;
    }
    char32_t codePoint = lead & static_cast<unsigned char>(~form->leadMask);
    for (std::size_t offset = 1; offset <= form->continuationCount; ++offset) {
        const unsigned char byte = byteAt(text, index + offset);
        if ((byte & continuationMask) != continuationBits) {
            return std::nullopt;
        }
        codePoint = (codePoint << bitsPerContinuation) | (byte & continuationPayload);
    }
    index += form->continuationCount + 1;
    const bool surrogate = codePoint >= firstSurrogate && codePoint <= lastSurrogate;
    if (codePoint < form->smallest || codePoint > lastCodePoint || surrogate) {
        return std::nullopt;
    }
    return codePoint;
}

void appendUtf16(std::u16string &text, char32_t codePoint)
{
    if (codePoint < firstSupplementary) {
        text.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    const char32_t offset = codePoint - firstSupplementary;
    text.push_back(static_cast<char16_t>(firstSurrogate + (offset >> lowSurrogateBits)));
    text.push_back(static_cast<char16_t>(lowSurrogateBase + (offset & lowSurrogatePayload)));
}

std::optional<std::u16string> utf16FromUtf8(std::string_view text)
{
    std::u16string result;
    result.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size()) {
        const std::optional<char32_t> codePoint = nextCodePoint(text, index);
        if (!codePoint) {
            return std::nullopt;
        }
        appendUtf16(result, *codePoint);
    }
    return result;
}

core::TermListId listOf(std::string_view term)
{
    const unsigned char first = core::TermOrder::toLower(byteAt(term, 0));
    return core::letterRange(static_cast<char16_t>(first)).value_or(core::TermListId::AH);
}

std::size_t indexOf(core::TermListId list)
{
    return static_cast<std::size_t>(list);
}

std::string quoted(std::string_view text)
{
    return '"' + std::string(text) + '"';
}

std::optional<FileError> writeFile(const std::filesystem::path &file, std::string_view bytes)
{
    std::FILE *stream = std::fopen(file.string().c_str(), "wb");
    if (!stream) {
        return FileError{file, std::strerror(errno)};
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    const int writeFailure = errno;
    // A full disk may show only when fclose flushes the buffered rest.
    const bool closed = std::fclose(stream) == 0;
    if (written && closed) {
        return std::nullopt;
    }
    const int failure = written ? errno : writeFailure;
    std::remove(file.string().c_str());
    return FileError{file, std::strerror(failure)};
}

} // namespace

std::string LeftOutTerm::message() const
{
    return "line " + std::to_string(lineNumber) + ": " + reason + ", left out";
}

std::string FileError::message() const
{
    return "cannot write " + file.string() + ": " + reason;
}

void WordListMaker::addText(std::string_view text)
{
    if (m_lineNumber == 0 && text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
    }
    core::forEachLine(text,
                      [this, text](std::size_t offset, std::size_t length) { addLine(text.substr(offset, length)); });
    for (std::vector<std::string> &terms : m_terms) {
        sortAndMerge(terms);
    }
}

void WordListMaker::addLine(std::string_view line)
{
    ++m_lineNumber;
    if (line.empty()) {
        return;
    }
    if (std::optional<std::string> term = windows1252Term(line)) {
        m_terms[indexOf(listOf(*term))].push_back(std::move(*term));
    }
}

std::optional<std::string> WordListMaker::windows1252Term(std::string_view line)
{
    const std::optional<std::u16string> text = utf16FromUtf8(line);
    if (!text) {
        m_leftOut.push_back({m_lineNumber, "not valid UTF-8"});
        return std::nullopt;
    }
    std::optional<std::string> term = core::toWindows1252(*text);
    if (!term) {
        m_leftOut.push_back({m_lineNumber, quoted(line) + " has no Windows-1252 form"});
        return std::nullopt;
    }
    if (!core::isFaithfullyEncodable(*term)) {
        m_leftOut.push_back({m_lineNumber, quoted(line) + " cannot be stored faithfully in a word-list file"});
        return std::nullopt;
    }
    return term;
}

void WordListMaker::sortAndMerge(std::vector<std::string> &terms)
{
    std::sort(terms.begin(), terms.end(), core::TermOrder::less);
    // The order falls back on the bytes, so equal terms end up side by side.
    const auto end = std::unique(terms.begin(), terms.end());
    m_duplicateCount += static_cast<std::size_t>(terms.end() - end);
    terms.erase(end, terms.end());
}

const std::vector<std::string> &WordListMaker::terms(core::TermListId list) const
{
    return m_terms[indexOf(list)];
}

std::string WordListMaker::wordListBytes(core::TermListId list) const
{
    std::string bytes;
    for (const std::string &term : terms(list)) {
        bytes += core::encodeTerm(term);
        bytes += lineEnd;
    }
    return bytes;
}

std::optional<FileError> WordListMaker::writeFiles(const std::filesystem::path &directory) const
{
    for (const WordListFile &file : wordListFiles) {
        if (std::optional<FileError> error = writeFile(directory / file.fileName, wordListBytes(file.list))) {
            return error;
        }
    }
    return std::nullopt;
}

} // namespace quendral::tools
