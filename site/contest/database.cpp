#include "site/contest/database.h"

#include <sqlite3.h>

#include <array>

namespace contest {

namespace {

// Each step brings the schema from its index to the next version; never edit a step once shipped.
constexpr std::array kMigrations = {
    R"sql(
CREATE TABLE players(
    id INTEGER PRIMARY KEY,
    pseudonym TEXT NOT NULL,
    pseudonym_key TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    created_at INTEGER NOT NULL);
CREATE TABLE sessions(
    token_hash BLOB PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    csrf_token TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    expires_at INTEGER NOT NULL);
CREATE INDEX sessions_expiry ON sessions(expires_at);
CREATE TABLE uploads(
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    contest TEXT NOT NULL,
    uploaded_at INTEGER NOT NULL,
    file_name TEXT NOT NULL,
    bytes BLOB NOT NULL,
    matches_taken INTEGER NOT NULL);
CREATE INDEX uploads_player ON uploads(player_id, contest, uploaded_at);
CREATE TABLE predictions(
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    contest TEXT NOT NULL,
    match_key TEXT NOT NULL,
    team1 TEXT NOT NULL,
    team2 TEXT NOT NULL,
    goals1 INTEGER,
    goals2 INTEGER,
    winner INTEGER NOT NULL,
    upload_id INTEGER NOT NULL REFERENCES uploads(id) ON DELETE CASCADE,
    PRIMARY KEY(player_id, contest, match_key));
CREATE TABLE contact_messages(
    id INTEGER PRIMARY KEY,
    received_at INTEGER NOT NULL,
    subject TEXT NOT NULL,
    name TEXT NOT NULL,
    email TEXT NOT NULL,
    message TEXT NOT NULL,
    address TEXT NOT NULL);
CREATE TABLE failed_logins(
    address TEXT NOT NULL,
    at INTEGER NOT NULL);
CREATE INDEX failed_logins_address ON failed_logins(address, at);
)sql",
    // Predictions stored in (contest, player) order, so that scoring a whole contest reads them in one pass.
    R"sql(
CREATE TABLE predictions_by_player(
    contest TEXT NOT NULL,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    match_key TEXT NOT NULL,
    team1 TEXT NOT NULL,
    team2 TEXT NOT NULL,
    goals1 INTEGER,
    goals2 INTEGER,
    winner INTEGER NOT NULL,
    upload_id INTEGER NOT NULL REFERENCES uploads(id) ON DELETE CASCADE,
    PRIMARY KEY(contest, player_id, match_key)) WITHOUT ROWID;
INSERT INTO predictions_by_player(contest, player_id, match_key, team1, team2, goals1, goals2, winner, upload_id)
    SELECT contest, player_id, match_key, team1, team2, goals1, goals2, winner, upload_id FROM predictions;
DROP TABLE predictions;
ALTER TABLE predictions_by_player RENAME TO predictions;
)sql",
    // The bracket and champion are now kept apart from the match predictions, from the last file sent
    // before the first kick-off: the contest takes them from the stored files of these players.
    R"sql(
CREATE TABLE bracket_pending(player_id INTEGER PRIMARY KEY REFERENCES players(id) ON DELETE CASCADE);
INSERT OR IGNORE INTO bracket_pending SELECT DISTINCT player_id FROM uploads WHERE contest = 'euro';
)sql",
    // Login attempts per address and per account, reserved before the password is checked; registrations
    // and uploads per address, for their limits.
    R"sql(
DROP TABLE IF EXISTS failed_logins;
CREATE TABLE IF NOT EXISTS attempts(
    id INTEGER PRIMARY KEY,
    kind TEXT NOT NULL,
    address TEXT NOT NULL,
    account TEXT NOT NULL,
    at INTEGER NOT NULL,
    failed INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS attempts_address ON attempts(kind, address, at);
CREATE INDEX IF NOT EXISTS attempts_account ON attempts(kind, account, at);
CREATE INDEX IF NOT EXISTS attempts_at ON attempts(at);
CREATE INDEX IF NOT EXISTS contact_messages_address ON contact_messages(address, received_at);
CREATE INDEX IF NOT EXISTS contact_messages_received ON contact_messages(received_at);
)sql",
    // The bytes handed in per hour, site-wide, for their bound; the site's own signing keys. A score box
    // left empty is no prediction.
    R"sql(
CREATE TABLE IF NOT EXISTS upload_bytes(
    at INTEGER NOT NULL,
    bytes INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS upload_bytes_at ON upload_bytes(at, bytes);
CREATE INDEX IF NOT EXISTS attempts_kind ON attempts(kind, at);
DELETE FROM predictions WHERE (goals1 IS NULL OR goals2 IS NULL) AND substr(match_key, 1, 1) <> '+';
CREATE TABLE IF NOT EXISTS site_keys(
    name TEXT PRIMARY KEY,
    value BLOB NOT NULL);
)sql",
};

// The error of a failed call, as the class that says whether the storage refused a write.
[[noreturn]] void throwError(int code, std::string what) {
    // Only the low byte is the primary result code, so an extended code such as an I/O error on a
    // read or a write still maps to SQLITE_IOERR here and becomes CannotWrite.
    switch (code & 0xFF) {
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
            throw CannotWrite(std::move(what));
        default:
            throw DatabaseError(std::move(what));
    }
}

}  // namespace

// A failed prepare throws through fail with SQLite's message; the explicit length lets sql be a
// view with no terminating null.
Statement::Statement(Database& db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK) {
        db.fail("prepare");
    }
}

// The Database is held only by reference, so a Statement has to be destroyed before the Database
// it was prepared on.
Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) db_.fail("bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's view may end before
    // step runs; the explicit length keeps embedded nulls.
    if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        db_.fail("bind");
    }
    return *this;
}

Statement& Statement::bindBlob(int index, std::string_view bytes) {
    // Stored with BLOB type rather than TEXT, and copied at bind time like text.
    if (sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        db_.fail("bind");
    }
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) db_.fail("bind");
    return *this;
}

Statement& Statement::bind(int index, std::optional<int> value) {
    // An empty optional becomes SQL NULL, as the nullable goals1 and goals2 columns take.
    return value ? bind(index, static_cast<std::int64_t>(*value)) : bindNull(index);
}

// Any other result, such as busy after the timeout or a constraint violation, throws through fail,
// which never returns.
bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_.fail("step");
}

// Steps until done, discarding any rows, then resets and clears bindings so the same Statement can
// be bound and run again.
void Statement::run() {
    while (step()) {
    }
    reset();
}

// Clearing matters because SQLite otherwise keeps the previous values for parameters left unbound
// on the next use.
void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

// NULL is tested first because sqlite3_column_int reads NULL as 0, which could not be told from a
// stored zero.
std::optional<int> Statement::optionalInt(int column) const {
    if (isNull(column)) return std::nullopt;
    return sqlite3_column_int(stmt_, column);
}

// Reads the column as raw bytes with its byte count, so embedded nulls survive; a NULL or empty
// value gives an empty string.
std::string Statement::text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_blob(stmt_, column));
    const int n = sqlite3_column_bytes(stmt_, column);
    return p ? std::string(p, static_cast<size_t>(n)) : std::string();
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

Database::Database(const std::filesystem::path& file, Opening opening) : file_(file) {
    // NOMUTEX means the connection does no locking of its own, so callers must keep one Database
    // to one thread at a time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // On failure db_ may still hold a handle that carries the message and must be closed; a
        // null handle means SQLite could not allocate one.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(file.string() + ": cannot open: " + why);
    }
    // Waits up to five seconds for another connection's lock before a call fails with busy.
    sqlite3_busy_timeout(db_, 5000);
    try {
        // Checked before the first write: a file that is not ours, or not whole, is left as it was.
        if (opening == Opening::Checked) checkFile();
        // WAL lets readers go on while one writer commits; with it, synchronous NORMAL syncs at
        // checkpoints rather than on every commit.
        exec("PRAGMA journal_mode=WAL;");
        exec("PRAGMA synchronous=NORMAL;");
        // Foreign keys are set per connection, so every connection, Another ones included, must
        // turn them on for the ON DELETE CASCADE clauses to act.
        exec("PRAGMA foreign_keys=ON;");
        // Only a Checked opening migrates; an Another opening relies on the file already being
        // checked and up to date.
        if (opening == Opening::Checked) migrate();
    } catch (...) {
        // The destructor does not run when the constructor throws, so the handle is closed here
        // before the error goes on.
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

// Issues only reads, so a rejected file is left unchanged; the order is writability, identity,
// schema version, then integrity.
void Database::checkFile() {
    if (sqlite3_db_readonly(db_, "main") == 1) {
        throw DatabaseError(file_.string() + ": the file is read-only; the site must be able to write it");
    }
    std::int64_t application = 0, version = 0, objects = 0, ourTables = 0;
    try {
        // A file that is not SQLite makes these reads fail, which is reported as foreign or
        // damaged.
        application = single("PRAGMA application_id");
        version = single("PRAGMA user_version");
        objects = single("SELECT COUNT(*) FROM sqlite_master");
        ourTables = single(
            "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN ('players', 'sessions', "
            "'uploads', 'predictions', 'contact_messages')");
    } catch (const DatabaseError&) {
        throw DatabaseError(file_.string() + ": not a database of zenkor-site, or damaged (" +
                            sqlite3_errmsg(db_) + ")");
    }
    // A site from before the mark left its schema versions and its tables, without an application id.
    const bool unmarkedOurs = application == 0 && version > 0 && ourTables == 5;
    // An empty file that SQLite has just created has no id, no version and no objects, and is
    // taken as a new contest.
    const bool fresh = application == 0 && version == 0 && objects == 0;
    // Example: id 0, user_version 3 and all five tables pass as unmarkedOurs; id 0, version 0 and
    // one stray table pass neither test and are refused.
    if (application != kApplicationId && !unmarkedOurs && !fresh) {
        throw DatabaseError(file_.string() + ": not a database of zenkor-site (application id " +
                            std::to_string(application) + ", " + std::to_string(objects) +
                            " tables and indexes of another program); nothing was changed");
    }
    // user_version counts applied steps, so a value past the number of steps known here comes from
    // a newer schema.
    if (version > static_cast<std::int64_t>(kMigrations.size())) {
        throw DatabaseError(file_.string() + ": made by a newer zenkor-site (schema " +
                            std::to_string(version) + ", this one knows " +
                            std::to_string(kMigrations.size()) + "); nothing was changed");
    }
    std::string verdict;
    try {
        // quick_check(1) stops at the first problem and answers a single row ok when it finds
        // none.
        Statement check(*this, "PRAGMA quick_check(1)");
        verdict = check.step() ? check.text(0) : "no answer";
    } catch (const DatabaseError&) {
        // If the check itself fails, SQLite's message becomes the verdict, so the file is reported
        // as damaged.
        verdict = sqlite3_errmsg(db_);
    }
    if (verdict != "ok") {
        throw DatabaseError(file_.string() + ": the database is damaged (" + verdict +
                            "); put back a backup of it, or move it away to start an empty contest");
    }
}

// Returns the first column of the first row, or 0 when the query gives no row.
std::int64_t Database::single(const char* sql) {
    Statement st(*this, sql);
    return st.step() ? st.integer(0) : 0;
}

Database::~Database() {
    sqlite3_close(db_);
}

// sqlite3_exec runs several statements separated by semicolons, as the migration steps need; its
// own error text is preferred, then freed.
void Database::exec(const char* sql) {
    char* error = nullptr;
    if (const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error); rc != SQLITE_OK) {
        const std::string why = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throwError(rc, "database: " + why);
    }
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Database::changes() const {
    return sqlite3_changes(db_);
}

int Database::schemaVersion() {
    Statement st(*this, "PRAGMA user_version");
    return st.step() ? static_cast<int>(st.integer(0)) : 0;
}

// Passes the extended code of the last failed call on this connection so throwError can classify
// it.
void Database::fail(std::string_view what) const {
    throwError(sqlite3_extended_errcode(db_), "database " + std::string(what) + ": " + sqlite3_errmsg(db_));
}

void Database::migrate() {
    const int current = schemaVersion();
    // The mark is written in its own transaction before any step, so an unmarked file of the site
    // gets the id even when no step is due.
    if (single("PRAGMA application_id") != kApplicationId) {
        Transaction tx(*this);
        exec(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
        tx.commit();
    }
    // The loop variable is overwritten by the version read inside each transaction, so it follows
    // the steps actually applied rather than just counting up.
    for (int step = current; step < static_cast<int>(kMigrations.size()); ++step) {
        // The version moves with the step's own transaction, so a failed step leaves the old schema whole;
        // it is read again inside it, since another process (an owner's command) may have taken the step.
        Transaction tx(*this);
        step = schemaVersion();
        if (step >= static_cast<int>(kMigrations.size())) break;
        // A step's SQL may hold several statements, which exec runs in order within the one
        // transaction.
        exec(kMigrations[static_cast<size_t>(step)]);
        exec(("PRAGMA user_version=" + std::to_string(step + 1)).c_str());
        tx.commit();
    }
}

Transaction::Transaction(Database& db) : db_(db) {
    // BEGIN IMMEDIATE takes the write lock at once, so a read followed by a write in the same
    // transaction cannot be overtaken by another writer; it waits up to the busy timeout.
    db_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    // The rollback's result is not checked, so the destructor never throws.
    if (!done_) sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    // done_ is set only after COMMIT succeeds; if COMMIT throws, the destructor still rolls back.
    db_.exec("COMMIT");
    done_ = true;
}

}  // namespace contest
