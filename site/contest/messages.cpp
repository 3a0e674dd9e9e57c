/*
 * Makes arbitrary text fit to print, and stores or reads contact messages. Printable walks text as
 * UTF-8, copying visible characters and turning invalid bytes and invisible code points into hex
 * escapes. ContactBox keeps its own connection to the contest database. Under its mutex and one
 * write transaction, it counts the last day's messages site-wide and from the sender's address
 * before storing a new one. ReadContactMessages opens the database file with a full check and
 * returns every stored message in id order.
 */
#include "site/contest/messages.h"

#include <unicode/uchar.h>

#include <cstdio>

#include "site/client_address.h"
#include "site/contest/contest.h"

namespace contest {

namespace {

constexpr std::int64_t kDay = 24 * 3600;

// The buffer fits the longest escape, a backslash, U and eight hex digits, plus its null.
std::string hexEscape(const char* format, unsigned value) {
    char text[12];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The length of the UTF-8 sequence at s[i] and its code point; 0 when it is no valid sequence.
size_t sequenceAt(std::string_view s, size_t i, unsigned& cp) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte fixes the length; C0 and C1 are rejected because they could only start
    // over-long two-byte forms, and F5 up would pass Unicode's end.
    const size_t n = c < 0x80                ? 1
                     : c >= 0xC2 && c < 0xE0 ? 2
                     : c >= 0xE0 && c < 0xF0 ? 3
                     : c >= 0xF0 && c < 0xF5 ? 4
                                             : 0;
    if (n == 0 || i + n > s.size()) return 0;
    // Keeps the lead byte's payload bits: for n = 3, 0x7F >> 3 is 0x0F, so lead E2 contributes 2.
    cp = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // Over-long forms, surrogates and code points past Unicode's end.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// What a terminal would not show as itself, by its Unicode category: controls, format characters (the
// marks that reorder a line, joiners, soft hyphens, tags), line and paragraph separators, private-use
// and unassigned code points, and whatever else Unicode says a reader should not see.
bool invisible(unsigned cp) {
    const auto c = static_cast<UChar32>(cp);
    switch (u_charType(c)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
        case U_PRIVATE_USE_CHAR:
        case U_SURROGATE:
        case U_UNASSIGNED:
            return true;
        default:
            return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
    }
}

}  // namespace

// With keepLines, LF and CRLF both become LF and a lone CR is escaped; otherwise line breaks are
// controls and escaped too. Example: bytes 41 FF 42 give A, \xff, B.
std::string Printable(std::string_view text, bool keepLines) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (keepLines && (text[i] == '\n' || text.substr(i, 2) == "\r\n")) {
            out += '\n';
            i += text[i] == '\n' ? 1 : 2;
            continue;
        }
        unsigned cp = 0;
        const size_t n = sequenceAt(text, i, cp);
        if (n == 0) {
            // An invalid byte is escaped alone and the scan resumes at the next byte, so one bad
            // byte does not swallow the bytes after it.
            out += hexEscape("\\x%02x", static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        if (invisible(cp)) {
            out += cp < 0x100     ? hexEscape("\\x%02x", cp)
                   : cp < 0x10000 ? hexEscape("\\u%04x", cp)
                                  : hexEscape("\\U%08x", cp);
        } else {
            out.append(text.substr(i, n));
        }
        i += n;
    }
    return out;
}

ContactBox::ContactBox(const std::filesystem::path& databaseFile, const ContestOptions& options)
    : limits_(options.limits), db_(databaseFile, Database::Opening::Another) {}

ContactResult ContactBox::Store(const ContactMessage& message, std::int64_t now) {
    const std::string from = site::AddressKey(message.address);
    // The mutex keeps this box's connection to one thread at a time; the immediate transaction
    // keeps other connections from writing between the count and the insert.
    std::lock_guard lock(mutex_);
    // Counted and stored in one write transaction, the count's read ended before the write.
    Transaction tx(db_);
    {
        // SUM over the comparison counts this address's messages; it is NULL when no row is in the
        // window, which integer reads as 0.
        Statement count(db_, "SELECT COUNT(*), SUM(address = ?) FROM contact_messages WHERE received_at > ?");
        count.bind(1, from).bind(2, now - kDay);
        if (count.step()) {
            // Returning here lets tx roll back, so nothing is stored once either limit is reached.
            if (count.integer(0) >= limits_.allMessages)
                return {ContactStored::TooMany, LimitHit::AllMessages};
            if (count.integer(1) >= limits_.addressMessages)
                return {ContactStored::TooMany, LimitHit::AddressMessages};
        }
    }
    Statement st(db_,
                 "INSERT INTO contact_messages(received_at, subject, name, email, message, address) "
                 "VALUES(?, ?, ?, ?, ?, ?)");
    st.bind(1, now)
        .bind(2, message.subject)
        .bind(3, message.name)
        .bind(4, message.email)
        .bind(5, message.message)
        .bind(6, from)
        .run();
    tx.commit();
    return {};
}

std::vector<StoredMessage> ReadContactMessages(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / "contest.sqlite";
    // Checked first because opening a missing file would create an empty database.
    if (!std::filesystem::exists(file)) throw DatabaseError("no contest database in " + dataFolder.string());
    Database db(file);
    Statement st(
        db,
        "SELECT id, received_at, subject, name, email, message, address FROM contact_messages ORDER BY id");
    std::vector<StoredMessage> out;
    while (st.step()) {
        StoredMessage m;
        m.id = st.integer(0);
        m.receivedAt = st.integer(1);
        m.subject = st.text(2);
        m.name = st.text(3);
        m.email = st.text(4);
        m.message = st.text(5);
        m.address = st.text(6);
        out.push_back(std::move(m));
    }
    return out;
}

}  // namespace contest
