/*
 * Handles the contest's player accounts: pseudonym rules, password hashing, logins with their
 * attempt limits, sessions, password changes, and the offline reset and removal of a player. Login
 * takes each attempt through reserveLogin (counting it with Attempts), then registerPlayer or
 * checkPassword, then openSession, all sharing one LoginAttempt. Every statement on the shared
 * connection runs under mutex_, but slow Argon2id hashing runs outside it through RunHashing. A
 * password change, a reset or a rehash writes only over the hash that was read, so a session is
 * opened only for the password that was actually checked.
 */
#include "site/contest/accounts.h"

#include <sodium.h>

#include <charconv>
#include <chrono>
#include <stdexcept>

#include "platform/text.h"
#include "site/client_address.h"
#include "site/contest/contest.h"
#include "site/contest/hashing.h"

namespace contest {

namespace fs = std::filesystem;

namespace {

// Thrown when RunHashing declines the work. Login and ChangePassword catch it and uncount the
// attempt, while ResetPassword lets it propagate.
struct Busy {};
constexpr std::int64_t kBusyRetry = 10;  // seconds before a login that found the hashing line full comes back
constexpr std::int64_t kClockSlack = 300;  // a known-browser token issued this far ahead of now still holds
constexpr std::string_view kBrowserPrefix = "k1.";

// Decodes one UTF-8 code point at s[i], advancing i; -1 for a malformed sequence.
long nextCodePoint(std::string_view s, size_t& i) {
    // One byte below 0x80 is ASCII. A lead byte of 0xC2–0xDF takes one continuation byte,
    // 0xE0–0xEF two and 0xF0–0xF4 three, and 0x80–0xC1 or anything above 0xF4 is rejected.
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : -1;
    if (more < 0 || c > 0xF4) return -1;
    // Keeps the payload bits of the lead byte. For "é" (C3 A9): 0xC3 & 0x1F = 0x03, then (0x03 <<
    // 6) | 0x29 = 0xE9.
    long cp = c & (0x3F >> more);
    while (more-- > 0) {
        // A truncated sequence or a byte that is not of the form 10xxxxxx ends the decode with -1,
        // and i then points past the bytes already read.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// Allows ASCII letters, digits, space, '-', '_' and '.', plus U+00C0–U+024F without the
// multiplication and division signs. Anything from a three- or four-byte sequence is therefore
// refused.
bool allowedInPseudonym(long cp) {
    if ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9')) return true;
    if (cp == ' ' || cp == '-' || cp == '_' || cp == '.') return true;
    // Latin letters with accents; nothing invisible, no look-alike from other scripts.
    return cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7;
}

// Only this hash of a session token is stored, so the database holds no live session.
std::string tokenHash(std::string_view token) {
    // An unkeyed BLAKE2b of crypto_generichash_BYTES bytes, stored as a blob. Session and Logout
    // find a session by hashing the cookie value the same way.
    std::string hash(crypto_generichash_BYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(hash.data()), hash.size(),
                       reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
    return hash;
}

std::string browserMessage(std::int64_t playerId, std::int64_t issued) {
    // The exact text the known-browser MAC covers. knownBrowserKey rebuilds it from the token's
    // own numbers, so the two must stay byte for byte alike.
    return "known-browser:" + std::to_string(playerId) + ":" + std::to_string(issued);
}

// Why this pseudonym and password cannot be tried at all; empty when they can.
std::string loginProblem(std::string_view pseudonym, std::string_view password) {
    // The pseudonym rules come first, so their message wins over the password's. The password
    // limit counts bytes, not characters.
    if (std::string problem = PseudonymProblem(pseudonym); !problem.empty()) return problem;
    if (password.empty()) {
        return "the password is empty";
    }
    if (password.size() > kMaxPassword) {
        return "the password is longer than " + std::to_string(kMaxPassword) + " bytes";
    }
    return {};
}

std::unique_ptr<Database> openExisting(const fs::path& dataFolder) {
    const fs::path file = dataFolder / "contest.sqlite";
    // Refuses a folder without contest.sqlite before Database is asked to open it, which leaves
    // the command-line tools unable to start on a wrong path.
    if (!fs::exists(file)) throw DatabaseError("no contest database in " + dataFolder.string());
    return std::make_unique<Database>(file);
}

}  // namespace

std::string NormalizePseudonym(std::string_view pseudonym) {
    std::string out;
    for (char c : platform::Trim(pseudonym)) {
        // Only the space character is merged: "a   b" becomes "a b", while tabs and other blanks
        // stay as they are.
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

std::string PseudonymKey(std::string_view pseudonym) {
    std::string key = NormalizePseudonym(pseudonym);
    for (char& c : key) {
        // Only ASCII is folded, so "Bob" and "bob" share a key while "É" and "é" remain different
        // players.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

std::string RandomToken(size_t bytes) {
    std::string raw(bytes, '\0');
    randombytes_buf(raw.data(), raw.size());
    // The encoded length includes the terminating NUL. The resize cuts the string back to the
    // printed characters: 32 bytes give 43 characters, 16 give 22, and 9 give 12.
    std::string out(sodium_base64_ENCODED_LEN(bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(raw.data()), raw.size(),
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

std::string HashPassword(const ContestOptions& options, std::string_view password) {
    char hash[crypto_pwhash_STRBYTES];
    int failed = 0;
    // RunHashing returns false when the site-wide hashing line is full, so no hash is computed. A
    // non-zero result from the library itself is treated as a memory failure instead.
    if (!RunHashing([&] {
            failed = crypto_pwhash_str(hash, password.data(), password.size(), options.hashOps,
                                       options.hashMemory);
        }))
        throw Busy{};
    if (failed != 0) {
        throw std::runtime_error("out of memory while hashing a password");
    }
    return hash;
}

PseudonymIssue CheckPseudonym(std::string_view pseudonym) {
    const std::string p = NormalizePseudonym(pseudonym);
    if (p.empty()) return PseudonymIssue::Empty;
    size_t count = 0;
    // The length limit counts code points, not bytes: "Zoë" is 4 bytes but 3 characters.
    for (size_t i = 0; i < p.size();) {
        const long cp = nextCodePoint(p, i);
        if (cp < 0 || !allowedInPseudonym(cp)) return PseudonymIssue::Characters;
        ++count;
    }
    return count > kMaxPseudonym ? PseudonymIssue::TooLong : PseudonymIssue::None;
}

std::string PseudonymProblem(std::string_view pseudonym) {
    switch (CheckPseudonym(pseudonym)) {
        case PseudonymIssue::None:
            return {};
        case PseudonymIssue::Empty:
            return "the pseudonym is empty";
        case PseudonymIssue::Characters:
            return "the pseudonym holds other signs than letters, digits, spaces and - _ .";
        case PseudonymIssue::TooLong:
            return "the pseudonym is longer than " + std::to_string(kMaxPseudonym) + " characters";
    }
    // Reached only for a value outside the enum, and then it gives the "no problem" answer.
    return {};
}

Accounts::Accounts(const fs::path& databaseFile, const ContestOptions& options, Attempts& attempts)
    : options_(options), attempts_(attempts), db_(databaseFile, Database::Opening::Another) {
    // The site's own key, made once: tokens signed with it stay valid across restarts.
    std::string key(crypto_auth_KEYBYTES, '\0');
    crypto_auth_keygen(reinterpret_cast<unsigned char*>(key.data()));
    // INSERT OR IGNORE keeps the first key ever stored. On later starts the freshly generated key
    // is discarded and the stored one is read back, so tokens already issued keep verifying.
    Statement make(db_, "INSERT OR IGNORE INTO site_keys(name, value) VALUES('known-browser', ?)");
    make.bindBlob(1, key).run();
    Statement read(db_, "SELECT value FROM site_keys WHERE name = 'known-browser'");
    // A missing row or a value of the wrong length stops construction, since knownBrowserToken and
    // knownBrowserKey read exactly crypto_auth_KEYBYTES bytes from browserKey_.
    if (!read.step() || read.text(0).size() != crypto_auth_KEYBYTES)
        throw DatabaseError("the site's signing key is damaged");
    browserKey_ = read.text(0);
}

bool Accounts::verifyPassword(const std::string& hash, std::string_view password) const {
    bool right = false;
    // Verification costs as much as hashing, so it queues on the same line and can throw Busy like
    // HashPassword.
    if (!RunHashing(
            [&] { right = crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0; }))
        throw Busy{};
    return right;
}

std::string Accounts::knownBrowserToken(std::int64_t playerId, std::int64_t now) const {
    const std::string message = browserMessage(playerId, now);
    unsigned char mac[crypto_auth_BYTES];
    crypto_auth(mac, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                reinterpret_cast<const unsigned char*>(browserKey_.data()));
    std::string encoded(sodium_base64_ENCODED_LEN(sizeof mac, sodium_base64_VARIANT_URLSAFE_NO_PADDING),
                        '\0');
    sodium_bin2base64(encoded.data(), encoded.size(), mac, sizeof mac,
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    encoded.resize(std::char_traits<char>::length(encoded.c_str()));
    // The token is "k1.<player>.<issued>.<mac>", for example "k1.42.1000." followed by the
    // 43-character MAC.
    return std::string(kBrowserPrefix) + std::to_string(playerId) + "." + std::to_string(now) + "." + encoded;
}

std::optional<std::string> Accounts::knownBrowserKey(std::string_view token, const Account& account,
                                                     std::int64_t now) const {
    // Checks the cheap things first: the size cap, the prefix, two dots and two decimal numbers
    // that fill their fields completely, before any MAC work.
    if (token.size() > 200 || token.substr(0, kBrowserPrefix.size()) != kBrowserPrefix) return std::nullopt;
    token.remove_prefix(kBrowserPrefix.size());
    const size_t dot1 = token.find('.'), dot2 = token.find('.', dot1 + 1);
    if (dot1 == std::string_view::npos || dot2 == std::string_view::npos) return std::nullopt;
    std::int64_t player = 0, issued = 0;
    const auto number = [](std::string_view text, std::int64_t& value) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        return ec == std::errc() && end == text.data() + text.size();
    };
    if (!number(token.substr(0, dot1), player) || !number(token.substr(dot1 + 1, dot2 - dot1 - 1), issued))
        return std::nullopt;
    // Another player's, too old, or from before this account was made (a pseudonym made again).
    if (player != account.id || issued > now + kClockSlack || now - issued > kKnownBrowserSeconds ||
        issued < account.createdAt)
        return std::nullopt;
    const std::string_view encoded = token.substr(dot2 + 1);
    unsigned char mac[crypto_auth_BYTES];
    size_t length = 0;
    // The MAC must decode to exactly crypto_auth_BYTES bytes. Both shorter and longer input give
    // nullopt.
    if (sodium_base642bin(mac, sizeof mac, encoded.data(), encoded.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
        length != sizeof mac)
        return std::nullopt;
    const std::string message = browserMessage(player, issued);
    if (crypto_auth_verify(mac, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                           reinterpret_cast<const unsigned char*>(browserKey_.data())) != 0)
        return std::nullopt;
    // The limit key names the player and the token's issue time, e.g. "42:1000", so every known
    // browser gets its own failure count.
    return std::to_string(player) + ":" + std::to_string(issued);
}

// One login (or registration) on its way through the steps of Accounts::Login.
struct Accounts::LoginAttempt {
    std::string pseudonym, key, from;  // the pseudonym as stored, its key, the address's key
    // The login's single clock reading. It serves the limits, the new player's created_at, the
    // session's times and the new known-browser token alike.
    std::int64_t now = 0;
    std::optional<Account> account;  // none: a new pseudonym
    std::int64_t attempt = 0;        // the row that counts it
};

LoginResult Accounts::Login(std::string_view pseudonymIn, std::string_view password, std::string_view address,
                            std::int64_t now, std::string_view knownBrowser) {
    LoginResult result;
    if (std::string problem = loginProblem(pseudonymIn, password); !problem.empty()) {
        result.outcome = LoginOutcome::Invalid;
        result.message = std::move(problem);
        return result;
    }
    LoginAttempt a;
    a.pseudonym = NormalizePseudonym(pseudonymIn);
    a.key = PseudonymKey(a.pseudonym);
    a.from = site::AddressKey(address);
    a.now = now;
    // On a throttle, reserveLogin has already filled the outcome, wait and limit into result.
    if (!reserveLogin(a, knownBrowser, result)) return result;
    try {
        // registerPlayer either sets Registered, or finds that the pseudonym was taken meanwhile
        // and leaves a.account for checkPassword to test.
        if (!a.account) registerPlayer(a, password, result);
        if (result.outcome != LoginOutcome::Registered && !checkPassword(a, password, result)) return result;
    } catch (const Busy&) {
        // Not the visitor's failure: the attempt does not count.
        if (result.outcome != LoginOutcome::Registered && result.outcome != LoginOutcome::LoggedIn) {
            // Reached only when hashing never got to finish. A Busy thrown by the rehash after a
            // successful check falls through here and still opens a session with the old hash.
            attempts_.Forget(a.attempt);
            result.outcome = LoginOutcome::Busy;
            result.retryAfter = kBusyRetry;
            return result;
        }
    }
    if (options_.beforeSession) options_.beforeSession();
    // The session opens only with the password just checked: a change or a reset committed since then
    // has ended every session of the old password, this one too.
    std::optional<std::string> token = openSession(a.account->id, a.account->passwordHash, now);
    // The stored hash changed after the check, so the login is answered as a plain refusal. The
    // whole result is reset to its defaults, and no known-browser token is handed out.
    if (!token) {
        result = LoginResult{};
        result.message = "wrong pseudonym or password";
        return result;
    }
    result.token = std::move(*token);
    result.knownBrowser = knownBrowserToken(a.account->id, now);
    return result;
}

std::optional<Accounts::Account> Accounts::findAccount(const std::string& key) {
    Statement find(db_, "SELECT id, password_hash, created_at FROM players WHERE pseudonym_key = ?");
    find.bind(1, key);
    // No row means the pseudonym key is free, which Login treats as a registration.
    if (!find.step()) return std::nullopt;
    return Account{find.integer(0), find.text(1), find.integer(2)};
}

bool Accounts::reserveLogin(LoginAttempt& a, std::string_view knownBrowser, LoginResult& result) {
    {
        // The lock covers only the lookup. Attempts does its own bookkeeping after the lock is
        // released.
        std::lock_guard lock(mutex_);
        a.account = findAccount(a.key);
    }
    Wait wait;
    if (a.account) {
        // An absent or invalid known-browser token falls back to the ordinary login limits with an
        // empty browser key.
        const std::optional<std::string> browser = knownBrowserKey(knownBrowser, *a.account, a.now);
        a.attempt = attempts_.ReserveTry(browser ? Attempts::Path::KnownBrowser : Attempts::Path::Login,
                                         a.key, a.from, browser.value_or(""), a.now, wait);
    } else {
        a.attempt = attempts_.ReserveRegistration(a.from, a.now, wait);
        // Marks a throttle that came from the registration limits. It stays false when the
        // registration may go ahead.
        result.newPseudonyms = static_cast<bool>(wait);
    }
    if (!wait) return true;
    result.outcome = LoginOutcome::Throttled;
    result.retryAfter = wait.seconds;
    result.limit = wait.limit;
    return false;
}

void Accounts::registerPlayer(LoginAttempt& a, std::string_view password, LoginResult& result) {
    // The password is hashed before the lock is taken, so other statements on the connection do
    // not wait on Argon2id.
    const std::string hash = HashPassword(options_, password);
    std::lock_guard lock(mutex_);
    Statement insert(
        db_,
        "INSERT INTO players(pseudonym, pseudonym_key, password_hash, created_at) VALUES(?, ?, ?, ?) "
        "ON CONFLICT(pseudonym_key) DO NOTHING");
    insert.bind(1, a.pseudonym).bind(2, a.key).bind(3, hash).bind(4, a.now).run();
    // ON CONFLICT DO NOTHING leaves changes() at 0 when someone else inserted this key after
    // reserveLogin's lookup.
    if (db_.changes() == 1) {
        result.outcome = LoginOutcome::Registered;
        a.account = Account{db_.lastInsertId(), hash, a.now};
    } else {
        // Someone registered the same pseudonym in between: theirs it is, and this is a login to it.
        a.account = findAccount(a.key);
        // The registration slot becomes a counted failed login on the existing pseudonym. If
        // checkPassword then succeeds, it marks this new row as passed.
        a.attempt = attempts_.NoteFailedTry(Attempts::Path::Login, a.key, a.from, a.now);
    }
}

bool Accounts::checkPassword(LoginAttempt& a, std::string_view password, LoginResult& result) {
    // a.account can be empty here only when the conflicting player was gone again by the time of
    // the second lookup, and that is refused as a wrong password.
    if (!a.account || !verifyPassword(a.account->passwordHash, password)) {
        result.outcome = LoginOutcome::Refused;
        result.message = "wrong pseudonym or password";
        return false;  // the attempt stays counted as failed
    }
    result.outcome = LoginOutcome::LoggedIn;
    attempts_.Passed(a.attempt);
    // Hashes stored with older costs are upgraded here, while the plain password is still
    // available.
    if (crypto_pwhash_str_needs_rehash(a.account->passwordHash.c_str(), options_.hashOps,
                                       options_.hashMemory) != 0) {
        const std::string hash = HashPassword(options_, password);
        std::lock_guard lock(mutex_);
        Statement update(db_, "UPDATE players SET password_hash = ? WHERE id = ? AND password_hash = ?");
        // The WHERE on the old hash lets a change or reset committed meanwhile win. a.account then
        // keeps the old hash, and openSession refuses it.
        update.bind(1, hash).bind(2, a.account->id).bind(3, a.account->passwordHash).run();
        if (db_.changes() == 1) a.account->passwordHash = hash;
    }
    return true;
}

std::optional<std::string> Accounts::openSession(std::int64_t playerId, const std::string& checkedHash,
                                                 std::int64_t now) {
    std::string token = RandomToken(32);
    std::lock_guard lock(mutex_);
    // Expired sessions are swept at each login, so the table stays small without any separate job.
    Statement expired(db_, "DELETE FROM sessions WHERE expires_at <= ?");
    expired.bind(1, now).run();
    // One statement: the hash is compared where the session is written.
    Statement session(db_,
                      "INSERT INTO sessions(token_hash, player_id, csrf_token, created_at, expires_at) "
                      "SELECT ?, id, ?, ?, ? FROM players WHERE id = ? AND password_hash = ?");
    session.bindBlob(1, tokenHash(token))
        .bind(2, RandomToken(16))
        .bind(3, now)
        .bind(4, now + kSessionSeconds)
        .bind(5, playerId)
        .bind(6, checkedHash)
        .run();
    if (db_.changes() != 1) return std::nullopt;
    return token;
}

std::optional<SessionInfo> Accounts::Session(std::string_view token, std::int64_t now) {
    // Real tokens are 43 characters long, so anything empty or over 100 is rejected before
    // hashing.
    if (token.empty() || token.size() > 100) return std::nullopt;
    std::lock_guard lock(mutex_);
    Statement st(
        db_,
        "SELECT s.player_id, p.pseudonym, s.csrf_token FROM sessions s JOIN players p ON p.id = s.player_id "
        "WHERE s.token_hash = ? AND s.expires_at > ?");
    st.bindBlob(1, tokenHash(token)).bind(2, now);
    // An expired session is not found even before the next login's sweep removes it.
    if (!st.step()) return std::nullopt;
    return SessionInfo{st.integer(0), st.text(1), st.text(2)};
}

void Accounts::Logout(std::string_view token) {
    std::lock_guard lock(mutex_);
    Statement st(db_, "DELETE FROM sessions WHERE token_hash = ?");
    // An unknown token deletes nothing and is not reported.
    st.bindBlob(1, tokenHash(token)).run();
}

PasswordChangeResult Accounts::ChangePassword(std::int64_t playerId, std::string_view current,
                                              std::string_view next, std::string_view address,
                                              std::string_view keepToken, std::int64_t now) {
    PasswordChangeResult result;
    if (next.empty() || next.size() > kMaxPassword) {
        result.outcome = PasswordChange::Invalid;
        return result;
    }
    // Counted for the visitor who asks (the address given), per player and per player and address: a
    // player's slip, or another's guesses, never stop someone else's right change.
    const std::string from = site::AddressKey(address);
    std::string hash, key;
    {
        std::lock_guard lock(mutex_);
        Statement find(db_, "SELECT password_hash, pseudonym_key FROM players WHERE id = ?");
        find.bind(1, playerId);
        // An unknown player leaves hash and key empty. The try is still reserved and counted, and
        // the call then answers WrongPassword.
        if (find.step()) {
            hash = find.text(0);
            key = find.text(1);
        }
    }
    Wait wait;
    const std::int64_t attempt = attempts_.ReserveTry(Attempts::Path::Change, key, from, "", now, wait);
    if (wait) {
        result.outcome = PasswordChange::Throttled;
        result.retryAfter = wait.seconds;
        result.limit = wait.limit;
        return result;
    }
    std::string newHash;
    try {
        // Returning here leaves the default WrongPassword outcome, and the attempt stays counted
        // as failed.
        if (hash.empty() || current.size() > kMaxPassword || !verifyPassword(hash, current)) return result;
        attempts_.Passed(attempt);
        newHash = HashPassword(options_, next);
    } catch (const Busy&) {
        // Busy can come from the verification or from hashing the new password. In both cases the
        // reserved try is released.
        attempts_.Forget(attempt);
        result.outcome = PasswordChange::Throttled;
        result.retryAfter = kBusyRetry;
        return result;
    }
    std::lock_guard lock(mutex_);
    Transaction tx(db_);
    // Only over the password just checked: a reset in between stands.
    Statement update(db_, "UPDATE players SET password_hash = ? WHERE id = ? AND password_hash = ?");
    // Matches only if the stored hash is still the one verified above. Otherwise the method
    // returns WrongPassword and skips commit().
    update.bind(1, newHash).bind(2, playerId).bind(3, hash).run();
    if (db_.changes() != 1) return result;
    Statement others(db_, "DELETE FROM sessions WHERE player_id = ? AND token_hash <> ?");
    // Ends every other session of the player. The session whose token the caller passes as
    // keepToken survives, and if that token names no session, all of them go.
    others.bind(1, playerId).bindBlob(2, tokenHash(keepToken)).run();
    tx.commit();
    result.outcome = PasswordChange::Changed;
    return result;
}

std::optional<std::string> ResetPassword(const ContestOptions& options, std::string_view pseudonym) {
    // libsodium must be initialised before randombytes_buf and crypto_pwhash are used.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
    const auto db = openExisting(options.dataFolder);
    const std::string password = RandomToken(9);  // 12 characters the player can type
    // Hashing runs before the transaction, so the database is not held during the slow work.
    const std::string hash = HashPassword(options, password);
    // The player is found in the transaction that writes the password and ends the sessions.
    Transaction tx(*db);
    Statement find(*db, "SELECT id FROM players WHERE pseudonym_key = ?");
    find.bind(1, PseudonymKey(pseudonym));
    if (!find.step()) return std::nullopt;
    const std::int64_t id = find.integer(0);
    find.reset();
    Statement update(*db, "UPDATE players SET password_hash = ? WHERE id = ?");
    // Unlike ChangePassword, this update is unconditional: a reset overrides whatever hash is
    // currently stored.
    update.bind(1, hash).bind(2, id).run();
    Statement sessions(*db, "DELETE FROM sessions WHERE player_id = ?");
    sessions.bind(1, id).run();
    tx.commit();
    return password;
}

std::optional<RemovedPlayer> RemovePlayer(const fs::path& dataFolder, std::string_view pseudonym) {
    const auto db = openExisting(dataFolder);
    Transaction tx(*db);
    Statement find(*db, "SELECT id, pseudonym, pseudonym_key FROM players WHERE pseudonym_key = ?");
    find.bind(1, PseudonymKey(pseudonym));
    if (!find.step()) return std::nullopt;
    RemovedPlayer removed;
    const std::int64_t id = find.integer(0);
    removed.pseudonym = find.text(1);
    const std::string key = find.text(2);
    // The uploads are counted before the delete, because the cascade removes them with the player.
    Statement files(*db, "SELECT COUNT(*) FROM uploads WHERE player_id = ?");
    files.bind(1, id);
    removed.files = files.step() ? static_cast<int>(files.integer(0)) : 0;
    // Sessions, files, predictions and brackets go with the player (ON DELETE CASCADE).
    Statement player(*db, "DELETE FROM players WHERE id = ?");
    player.bind(1, id).run();
    // Attempt rows are keyed by the pseudonym key, not by the player id, so they are deleted
    // separately. Otherwise whoever registers the name next would inherit its failures.
    Statement tries(*db, "DELETE FROM attempts WHERE account = ?");
    tries.bind(1, key).run();
    tx.commit();
    return removed;
}

}  // namespace contest
