/*
 * Turns a save value into JSON text by appending to one string that is passed down through the
 * recursion. Write picks the writer for the value's kind; lists and dictionaries call back into
 * Write for what they hold, so the nesting of the data is the depth of the calls. Keys and text
 * values both go through WriteString, which walks the text one UTF-8 sequence at a time.
 */
#include "core/JsonWriter.h"

#include <cstdio>

#include "core/TextEncoding.h"

namespace tessera {

namespace {
void Write(const SaveValue& value, std::string& out);

void WriteEscapedAscii(char c, std::string& out) {
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    if (static_cast<unsigned char>(c) < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
        out += escaped;
    } else {
        out.push_back(c);
    }
}

void WriteString(std::string_view text, std::string& out) {
    out.push_back('"');
    for (std::size_t position = 0; position < text.size();) {
        const Utf8Sequence sequence = ReadUtf8Sequence(text, position);
        if (!sequence.wellFormed) {
            AppendUtf8(out, kReplacementCharacter);
        } else if (sequence.length == 1) {
            WriteEscapedAscii(text[position], out);
        } else {
            out.append(text.substr(position, sequence.length));
        }
        // Ill-formed sequences advance by their length too, so that length must be at least one or
        // the loop would not end.
        position += sequence.length;
    }
    out.push_back('"');
}

void WriteList(const SaveList& list, std::string& out) {
    out.push_back('[');
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            out.push_back(',');
        }
        Write(list[i], out);
    }
    out.push_back(']');
}

void WriteDictionary(const SaveDictionary& dictionary, std::string& out) {
    out.push_back('{');
    bool first = true;
    for (const auto& entry : dictionary) {
        if (!first) {
            out.push_back(',');
        }
        first = false;
        WriteString(entry.key, out);
        out.push_back(':');
        Write(entry.value, out);
    }
    out.push_back('}');
}

// The overloads match the variant's alternatives exactly, so no value is converted on the way,
// such as a number to a flag.
struct ValueWriter {
    std::string& out;

    void operator()(const std::string& text) const { WriteString(text, out); }
    void operator()(bool flag) const { out += flag ? "true" : "false"; }
    void operator()(std::int64_t number) const { out += std::to_string(number); }
    void operator()(const SaveList& list) const { WriteList(list, out); }
    void operator()(const SaveDictionary& dictionary) const { WriteDictionary(dictionary, out); }
};

void Write(const SaveValue& value, std::string& out) {
    std::visit(ValueWriter{out}, value.AsVariant());
}
}  // namespace

std::string ConvertToJsonString(const SaveValue& value) {
    std::string out;
    Write(value, out);
    return out;
}

std::string ConvertToJsonString(const SaveDictionary& dictionary) {
    std::string out;
    WriteDictionary(dictionary, out);
    return out;
}

}  // namespace tessera
