#include "pipeline/JsonDuplicateNames.h"

#include <QSet>

#include <vector>

namespace markvell {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The string whose opening quote is at json[*at], escapes resolved; *at ends after the
// closing quote. False when the text ends first or an escape is malformed.
bool readString(const QByteArray& json, int* at, QString* text)
{
    QByteArray run; // raw UTF-8 bytes since the last escape
    int i = *at + 1;
    while (i < json.size()) {
        const char c = json[i];
        if (c == '"') {
            *text += QString::fromUtf8(run);
            *at = i + 1;
            return true;
        }
        if (c != '\\') {
            run += c;
            ++i;
            continue;
        }
        if (i + 1 >= json.size())
            return false;
        *text += QString::fromUtf8(run);
        run.clear();
        const char escaped = json[i + 1];
        i += 2;
        switch (escaped) {
        case '"':
        case '\\':
        case '/':
            *text += QLatin1Char(escaped);
            break;
        case 'b':
            *text += QLatin1Char('\b');
            break;
        case 'f':
            *text += QLatin1Char('\f');
            break;
        case 'n':
            *text += QLatin1Char('\n');
            break;
        case 'r':
            *text += QLatin1Char('\r');
            break;
        case 't':
            *text += QLatin1Char('\t');
            break;
        case 'u': {
            if (i + 4 > json.size())
                return false;
            int unit = 0;
            for (int k = 0; k < 4; ++k) {
                const int digit = hexDigit(json[i + k]);
                if (digit < 0)
                    return false;
                unit = unit * 16 + digit;
            }
            // A surrogate pair is two units here as in the QString: they compare alike.
            *text += QChar(ushort(unit));
            i += 4;
            break;
        }
        default:
            return false;
        }
    }
    return false;
}

// Deeper than any JSON reader takes (Qt's stops at 1024): left to the reader to refuse,
// rather than kept as millions of levels here.
constexpr size_t deepestNesting = 4096;

struct Container
{
    bool object = false;
    bool expectName = false; // an object's next string is a member name
    QSet<QString> names;
};

} // namespace

JsonDuplicateName findDuplicateJsonName(const QByteArray& json)
{
    std::vector<Container> open;
    int at = 0;
    while (at < json.size()) {
        const char c = json[at];
        switch (c) {
        case '{':
        case '[':
            if (open.size() >= deepestNesting)
                return {};
            open.push_back({c == '{', c == '{', {}});
            ++at;
            break;
        case '}':
        case ']':
            if (open.empty())
                return {};
            open.pop_back();
            ++at;
            break;
        case ',':
            if (!open.empty() && open.back().object)
                open.back().expectName = true;
            ++at;
            break;
        case '"': {
            const int start = at;
            QString text;
            if (!readString(json, &at, &text))
                return {};
            if (!open.empty() && open.back().object && open.back().expectName) {
                Container& object = open.back();
                object.expectName = false;
                if (object.names.contains(text))
                    return {text, start};
                object.names.insert(text);
            }
            break;
        }
        default:
            ++at; // blanks, colons, numbers, true, false, null
            break;
        }
    }
    return {};
}

} // namespace markvell
