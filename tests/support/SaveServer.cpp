/*
 * Runs a local HTTP server on a background thread that answers the game's time, save,
 * transfer-code and points scripts. Each request passes through one shared routine, which obeys
 * the current mode (hang, fail, garbage, endless body) or sends the request by path to a script
 * handler, then logs it with its status. The handlers check the form fields against an ordered
 * rule list and turn ids into identities. They read or write an SQLite file in a temporary folder
 * that is deleted with the server. `mutex_` guards the mode, clock and log shared by the test and
 * server threads, while the storage has a lock of its own.
 */
#include "tests/support/SaveServer.h"

#include <httplib.h>
#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace {

// The text stored as `kind` in all three tables. CheckConvertCode maps it back to an identity, so
// a new identity needs a case in both places.
const char* IdentityName(SaveServer::Identity identity) {
    switch (identity) {
        case SaveServer::Identity::Kong:
            return "kong";
        case SaveServer::Identity::Steam:
            return "steam";
        case SaveServer::Identity::Android:
            return "android";
    }
    return "";
}

// Digits with an optional "-" that fit 64 bits; anything else, a number too large included, is no number.
bool IsWholeNumber(const std::string& text, int64_t& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // "12x" parses as 12 but stops before the end, so it is refused; " 5" and "+5" fail because
    // from_chars skips neither spaces nor a plus sign. `value` may have been written even when the
    // result is false, so callers use it only after true.
    return !text.empty() && error == std::errc() && stop == end;
}

// One form field of a script: its name and whether it must be present.
struct FieldRule {
    const char* name;
    bool required;
};

// One account that a request names. `name` is empty where the script has no name field, and
// lookups ignore it: `identity` and `id` alone are the key.
struct IdentityRef {
    SaveServer::Identity identity;
    std::string id;
    std::string name;
};

}  // namespace

// Saves, codes and points in one SQLite file; every call holds the lock, since the server answers on
// several threads.
struct SaveServer::Storage {
    explicit Storage(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
            throw std::runtime_error("save server: cannot open storage");
        // The tables are created without IF NOT EXISTS, so the file must be new; the constructor's
        // fresh folder sees to that. `codes` has no primary key because one code takes one row for
        // each identity it stands for.
        Exec(
            "CREATE TABLE saves (kind TEXT, id TEXT, name TEXT, save TEXT, points INTEGER, saved_at INTEGER, "
            "PRIMARY KEY (kind, id));"
            "CREATE TABLE codes (code INTEGER, kind TEXT, id TEXT, created_at INTEGER);"
            "CREATE TABLE points (kind TEXT, id TEXT, points INTEGER, PRIMARY KEY (kind, id));");
    }
    ~Storage() { sqlite3_close(db); }

    // For fixed statements without results. It takes no lock: the constructor calls it before any
    // other thread can reach the storage.
    void Exec(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("save server storage: ") + sqlite3_errmsg(db));
        }
    }

    // Prepares `sql`, binds the texts and 64-bit numbers in order, and calls `row` for every row.
    template <typename RowFn>
    void Query(const char* sql, const std::vector<std::string>& texts, const std::vector<int64_t>& numbers,
               RowFn row) {
        // Held until the last row is handled, and not recursive: a `row` callback that called
        // Query again would deadlock.
        std::lock_guard<std::mutex> lock(mutex);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("save server storage: ") + sqlite3_errmsg(db));
        }
        // SQLite counts parameters from 1. The texts take the first places and the numbers follow,
        // whatever order the SQL uses them in: with two texts, the first number is ?3.
        int index = 1;
        for (const std::string& text : texts) {
            sqlite3_bind_text(statement, index++, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
        for (int64_t number : numbers)
            sqlite3_bind_int64(statement, index++, number);
        while (sqlite3_step(statement) == SQLITE_ROW)
            row(statement);
        sqlite3_finalize(statement);
    }

    // Takes the length from SQLite instead of stopping at a zero byte, and reads a NULL column as
    // the empty text. The text is copied, since SQLite's pointer does not outlive the next step.
    static std::string Text(sqlite3_stmt* statement, int column) {
        const unsigned char* text = sqlite3_column_text(statement, column);
        return text != nullptr ? std::string(reinterpret_cast<const char*>(text),
                                             static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                               : "";
    }

    // Keeps one save per identity: a second save under the same kind and id overwrites the name,
    // text, points and time of the first. The four texts are ?1 to ?4, then `points` is ?5 and
    // `savedAt` ?6.
    void PutSave(const IdentityRef& who, const std::string& save, int64_t points, int64_t savedAt) {
        Query(
            "INSERT INTO saves (kind, id, name, save, points, saved_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
            "ON CONFLICT (kind, id) DO UPDATE SET name = excluded.name, save = excluded.save, "
            "points = excluded.points, saved_at = excluded.saved_at",
            {IdentityName(who.identity), who.id, who.name, save}, {points, savedAt}, [](sqlite3_stmt*) {});
    }

    std::optional<StoredSave> FindSave(Identity identity, const std::string& id) {
        std::optional<StoredSave> found;
        Query("SELECT save, name, points, saved_at FROM saves WHERE kind = ?1 AND id = ?2",
              {IdentityName(identity), id}, {}, [&found](sqlite3_stmt* s) {
                  found = StoredSave{Text(s, 0), Text(s, 1), sqlite3_column_int64(s, 2),
                                     sqlite3_column_int64(s, 3)};
              });
        return found;
    }

    // The newest save stored under any of `who`.
    std::optional<StoredSave> NewestSave(const std::vector<IdentityRef>& who) {
        std::optional<StoredSave> newest;
        for (const IdentityRef& ref : who) {
            std::optional<StoredSave> save = FindSave(ref.identity, ref.id);
            // Only a strictly later time replaces the pick, so of two saves with the same time the
            // one whose identity comes first in `who` wins.
            if (save && (!newest || save->SavedAt > newest->SavedAt)) newest = save;
        }
        return newest;
    }

    std::mutex mutex;
    sqlite3* db = nullptr;
};

SaveServer::SaveServer(std::string gameCode) : gameCode_(std::move(gameCode)) {
    std::string folder = std::filesystem::temp_directory_path().string() + "/velmora-saveserver-XXXXXX";
    // mkdtemp writes the unique name over the X's in place, hence the writable buffer; `folder`
    // holds the real path only after this call.
    if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("save server: no temporary folder");
    folder_ = folder;
    storage_ = std::make_unique<Storage>(folder_ + "/saves.sqlite3");

    server_ = std::make_unique<httplib::Server>();
    Route();
    // The system picks a free port, so several servers can run side by side. Binding before the
    // thread starts means `port_` is known, and the URLs are valid, once the constructor returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("save server: cannot bind to 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Stopping works only once the server runs; a test that stops at once must not hang.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!server_->is_running() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!server_->is_running()) throw std::runtime_error("save server: did not start");
}

// The order matters: Stop joins the server thread, so no handler still uses the storage; the
// database is closed next, and only then is its folder removed. The error code keeps remove_all
// from throwing out of the destructor.
SaveServer::~SaveServer() {
    Stop();
    storage_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void SaveServer::Stop() {
    {
        // Set under the lock so that a handler about to wait cannot miss the wake-up. Handlers
        // held by Hang or Endless must be released before the join, which waits for them to
        // finish. A second call finds nothing left to join.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    modeChanged_.notify_all();
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string SaveServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

// Points a copy of the caller's configuration at this server and its game code; every other
// setting stays as given.
Config SaveServer::MakeConfig(Config base) const {
    base.TimeServerUrl = BaseUrl();
    base.SaveServerUrl = SaveServerUrl();
    base.PointsServerUrl = PointsServerUrl();
    base.GameCode = gameCode_;
    return base;
}

// Also releases requests already held: one waiting in Hang is answered by the new mode, and an
// Endless body is cut as soon as the mode differs.
void SaveServer::SetMode(Mode mode) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        mode_ = mode;
    }
    modeChanged_.notify_all();
}

void SaveServer::SetGarbageText(std::string text) {
    std::lock_guard<std::mutex> lock(mutex_);
    garbage_ = std::move(text);
}

std::string SaveServer::GarbageText() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return garbage_;
}

// Freezes the server's clock at this second. From then on it moves only by SetTime or AdvanceTime,
// so save ages and code expiry can be tested without waiting.
void SaveServer::SetTime(int64_t unixSeconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    fixedTime_ = unixSeconds;
}

void SaveServer::AdvanceTime(int64_t seconds) {
    // Read before taking the lock, because Now locks the same mutex. The clock stands still
    // afterwards even if it was running: at 1000, advancing by 60 gives 1060 until the next
    // change.
    int64_t now = Now();
    std::lock_guard<std::mutex> lock(mutex_);
    fixedTime_ = now + seconds;
}

int64_t SaveServer::Now() const {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (fixedTime_) return *fixedTime_;
    }
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Stores a save directly, without a request or its field checks. The caller chooses `savedAt`, so
// a test can make a save as old as it needs.
void SaveServer::PutSave(Identity identity, const std::string& id, const std::string& save, int64_t savedAt,
                         const std::string& name) {
    storage_->PutSave({identity, id, name}, save, 0, savedAt);
}

std::optional<SaveServer::StoredSave> SaveServer::FindSave(Identity identity, const std::string& id) const {
    return storage_->FindSave(identity, id);
}

// Fills the table that the points scripts read. The Points field sent with a save is kept beside
// that save and does not change this value.
void SaveServer::SetPoints(Identity identity, const std::string& id, int64_t points) {
    storage_->Query(
        "INSERT INTO points (kind, id, points) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (kind, id) DO UPDATE SET points = excluded.points",
        {IdentityName(identity), id}, {points}, [](sqlite3_stmt*) {});
}

// A copy, so the caller can go through it while requests still arrive. A request held by Hang is
// not in it until it is released.
std::vector<SaveServer::Received> SaveServer::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

SaveServer::Mode SaveServer::WaitWhileHanging() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Returns Hang only when the server is stopping; otherwise it waits until the mode is another
    // one.
    modeChanged_.wait(lock, [this] { return mode_ != Mode::Hang || stopping_; });
    return mode_;
}

void SaveServer::Route() {
    auto answer = [this](const httplib::Request& request, httplib::Response& response, const Fields& fields) {
        // The status is filled in once the answer is known. The record is then logged before the
        // response goes out, so a client that has its answer finds its request in the log.
        Received record{request.method, request.path, "", fields, 0};
        // The query is rebuilt from the parsed parameters, which are decoded and sorted by name:
        // "b=2&a=1" is logged as "a=1&b=2".
        for (const auto& [name, value] : request.params) {
            record.Query += (record.Query.empty() ? "" : "&") + name + "=" + value;
        }
        Mode mode = WaitWhileHanging();
        if (mode == Mode::Endless) {
            record.Status = 200;
            {
                // Logged here because the body is produced only after this function has returned.
                std::lock_guard<std::mutex> lock(mutex_);
                received_.push_back(std::move(record));
            }
            response.status = 200;
            response.set_chunked_content_provider(
                "text/plain; charset=utf-8", [this](size_t offset, httplib::DataSink& sink) {
                    // The first call has offset 0 and sends three bytes. The next call, at offset
                    // 3, blocks until the mode changes or the server stops; returning false then
                    // drops the connection without the closing chunk.
                    if (offset == 0) return sink.write("12;", 3);
                    std::unique_lock<std::mutex> lock(mutex_);
                    modeChanged_.wait(lock, [this] { return mode_ != Mode::Endless || stopping_; });
                    return false;  // cut: the body never ends
                });
            return;
        }
        Reply reply{0, ""};
        if (mode == Mode::Hang) {
            reply = {503, "Server stopped"};  // only reached while stopping
        } else if (mode == Mode::Fail) {
            reply = {500, "Internal Server Error"};
        } else if (mode == Mode::Garbage) {
            reply = {200, GarbageText()};
        } else {
            reply = Handle(request.path, record.Query, fields);
        }
        record.Status = reply.status;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            received_.push_back(std::move(record));
        }
        response.status = reply.status;
        response.set_content(reply.text, "text/plain; charset=utf-8");
    };

    // Matches every path, so unknown ones are logged too and get Handle's 404. A GET carries no
    // fields, so the form scripts answer it with a missing GameCode.
    server_->Get(".*", [answer](const httplib::Request& request, httplib::Response& response) {
        answer(request, response, {});
    });
    server_->Post(".*", [answer](const httplib::Request& request, httplib::Response& response,
                                 const httplib::ContentReader& reader) {
        Fields fields;
        bool multipart = request.is_multipart_form_data();
        if (multipart) {
            reader(
                [&fields](const httplib::MultipartFormData& part) {
                    // Called at the start of each part. The part's content follows in one or more
                    // pieces, which the second callback appends to the last field.
                    fields.emplace_back(part.name, "");
                    return true;
                },
                [&fields](const char* data, size_t length) {
                    if (!fields.empty()) fields.back().second.append(data, length);
                    return true;
                });
        } else {
            // The body is still read to its end, then dropped. The field with an empty name is the
            // mark that Handle turns into a 400.
            reader([](const char*, size_t) { return true; });
            fields.emplace_back("", "not a multipart form");
        }
        answer(request, response, fields);
    });
}

SaveServer::Reply SaveServer::Handle(const std::string& path, const std::string& query,
                                     const Fields& fields) {
    if (!fields.empty() && fields[0].first.empty()) return {400, "Expected a multipart form"};
    if (path == "/servertime.php") {
        // The whole query must match, so an extra parameter is refused as well.
        if (query != "action=getservertime") return {400, "Unknown action"};
        return {200, std::to_string(Now())};
    }
    const std::string saves = "/games/kesh/php/";
    const std::string points = "/ombra/";
    if (path == saves + "insertsave.php") return InsertSave(fields);
    if (path == saves + "getsave.php") return GetSave(fields);
    if (path == saves + "get_convert_code.php") return GetConvertCode(fields);
    if (path == saves + "check_convert_code.php") return CheckConvertCode(fields);
    if (path == points + "kong_checkpoints.php") return CheckPoints(Identity::Kong, fields);
    if (path == points + "steam_checkpoints.php") return CheckPoints(Identity::Steam, fields);
    if (path == points + "android_checkpoints.php") return CheckPoints(Identity::Android, fields);
    return {404, "Not found"};
}

namespace {

// Checks names, order and presence against the script's list; the empty text when all is well.
// Fills `values` by name.
std::string CheckFields(const std::vector<std::pair<std::string, std::string>>& fields,
                        const std::vector<FieldRule>& rules, const std::string& gameCode, int& status,
                        std::vector<std::optional<std::string>>& values) {
    // The status for every problem except a wrong game code, which sets 403. It means nothing when
    // the returned text is empty.
    status = 400;
    values.assign(rules.size(), std::nullopt);
    size_t next = 0;
    for (const auto& [name, value] : fields) {
        size_t index = 0;
        while (index < rules.size() && name != rules[index].name)
            ++index;
        if (index == rules.size()) return "Unexpected field " + name;
        // `next` is one past the last rule matched, so optional fields may be skipped but none may
        // go back. A repeated field fails here too: a second GameCode has index 0, below `next` at
        // 1.
        if (index < next) return "Field " + name + " is out of order";
        values[index] = value;
        next = index + 1;
    }
    if (!values[0]) return "Missing field GameCode";
    if (!fields.empty() && fields[0].first != "GameCode") return "GameCode must come first";
    // Compared before the required fields are checked, so a wrong code gives 403 even when other
    // fields are missing. Rule 0 must be GameCode in every list.
    if (*values[0] != gameCode) {
        status = 403;
        return "Wrong game code";
    }
    for (size_t i = 0; i < rules.size(); ++i) {
        if (rules[i].required && !values[i]) return std::string("Missing field ") + rules[i].name;
    }
    return "";
}

// An identity from an id field and its name field (either index may be -1): both or neither.
std::string TakeIdentity(SaveServer::Identity identity, const std::vector<FieldRule>& rules,
                         const std::vector<std::optional<std::string>>& values, int idIndex, int nameIndex,
                         bool numeric, std::vector<IdentityRef>& out) {
    const std::optional<std::string>& id = values[static_cast<size_t>(idIndex)];
    const std::optional<std::string>* name =
        nameIndex >= 0 ? &values[static_cast<size_t>(nameIndex)] : nullptr;
    // Neither field present is no problem: nothing is added to `out`, and the caller decides
    // whether at least one identity is needed. Only `nameIndex` may be -1, as for Android, which
    // has no name field.
    if (!id && (name == nullptr || !*name)) return "";
    if (!id) return std::string("Missing field ") + rules[static_cast<size_t>(idIndex)].name;
    if (name != nullptr && !*name)
        return std::string("Missing field ") + rules[static_cast<size_t>(nameIndex)].name;
    int64_t number = 0;
    // The number serves only for this check; the id is stored and compared as the text that was
    // sent.
    if (numeric && (!IsWholeNumber(*id, number) || number <= 0)) {
        return std::string("Field ") + rules[static_cast<size_t>(idIndex)].name + " must be a number above 0";
    }
    // Reached with an empty id only for identities that are not numeric. A name may be empty as
    // long as its field is present.
    if (id->empty()) return std::string("Field ") + rules[static_cast<size_t>(idIndex)].name + " is empty";
    out.push_back({identity, *id, name != nullptr ? **name : ""});
    return "";
}

// The order is the order the client must send, and the handlers use the positions as fixed
// indices: 1 to 5 for identities, 6 for Points, 7 for UserSave. GetSave takes the first six, so a
// field added or moved here changes all of them.
const std::vector<FieldRule> kSaveFields = {
    {"GameCode", true},   {"KongUserId", false}, {"KongUserName", false}, {"SteamId", false},
    {"SteamName", false}, {"AndroidId", false},  {"Points", false},       {"UserSave", true},
};

// The identities of insertsave and getsave (fields 1 to 5 of kSaveFields).
std::string SaveIdentities(const std::vector<FieldRule>& rules,
                           const std::vector<std::optional<std::string>>& values,
                           std::vector<IdentityRef>& who) {
    // Each step runs only while no problem was found, so the first one is reported. The order
    // Kong, Steam, Android also settles which save wins when times are equal.
    std::string problem = TakeIdentity(SaveServer::Identity::Kong, rules, values, 1, 2, true, who);
    if (problem.empty()) problem = TakeIdentity(SaveServer::Identity::Steam, rules, values, 3, 4, true, who);
    if (problem.empty())
        problem = TakeIdentity(SaveServer::Identity::Android, rules, values, 5, -1, false, who);
    if (problem.empty() && who.empty()) problem = "Missing identity";
    return problem;
}

}  // namespace

SaveServer::Reply SaveServer::InsertSave(const Fields& fields) {
    int status = 400;
    std::vector<std::optional<std::string>> values;
    std::string problem = CheckFields(fields, kSaveFields, gameCode_, status, values);
    if (!problem.empty()) return {status, problem};
    std::vector<IdentityRef> who;
    problem = SaveIdentities(kSaveFields, values, who);
    if (!problem.empty()) return {400, problem};
    int64_t points = 0;
    // A missing Points field counts as 0, and negative numbers are accepted.
    if (values[6] && !IsWholeNumber(*values[6], points)) return {400, "Field Points must be a whole number"};
    if (values[7]->empty()) return {400, "Field UserSave is empty"};
    // Read once, so all identities of the request get the same time. The same save goes under each
    // of them, and a later load by any one finds it.
    int64_t now = Now();
    for (const IdentityRef& ref : who)
        storage_->PutSave(ref, *values[7], points, now);
    return {200, "Your game was saved online."};
}

SaveServer::Reply SaveServer::GetSave(const Fields& fields) {
    // Stops before Points and UserSave, which this script therefore refuses as unexpected fields.
    std::vector<FieldRule> rules(kSaveFields.begin(), kSaveFields.begin() + 6);
    int status = 400;
    std::vector<std::optional<std::string>> values;
    std::string problem = CheckFields(fields, rules, gameCode_, status, values);
    if (!problem.empty()) return {status, problem};
    std::vector<IdentityRef> who;
    problem = SaveIdentities(rules, values, who);
    if (!problem.empty()) return {400, problem};
    std::optional<StoredSave> save = storage_->NewestSave(who);
    if (!save) return {404, "No save found for this user"};
    // The answer is the save's age in seconds, ";", and the save: stored at 1000 and asked for at
    // 1090, it starts with "90;". A clock set back before the save gives 0, not a negative age.
    return {200, std::to_string(std::max<int64_t>(0, Now() - save->SavedAt)) + ";" + save->Save};
}

SaveServer::Reply SaveServer::GetConvertCode(const Fields& fields) {
    const std::vector<FieldRule> rules = {{"GameCode", true}, {"SteamId", false},  {"SteamName", false},
                                          {"KongId", false},  {"KongName", false}, {"AndroidId", false}};
    int status = 400;
    std::vector<std::optional<std::string>> values;
    std::string problem = CheckFields(fields, rules, gameCode_, status, values);
    if (!problem.empty()) return {status, problem};
    std::vector<IdentityRef> who;
    problem = TakeIdentity(Identity::Steam, rules, values, 1, 2, true, who);
    if (problem.empty()) problem = TakeIdentity(Identity::Kong, rules, values, 3, 4, true, who);
    if (problem.empty()) problem = TakeIdentity(Identity::Android, rules, values, 5, -1, false, who);
    if (problem.empty() && who.empty()) problem = "Missing identity";
    if (!problem.empty()) return {400, problem};

    // Unguessable: drawn from the system's random device over more than eight billion values.
    std::random_device device;
    // The lower bound is the first value CheckConvertCode accepts, so the two limits must change
    // together.
    std::uniform_int_distribution<int64_t> draw(1550000001, 9999999999);
    int64_t code = 0;
    // Draws again while a row with the code exists; the callback runs only when the query finds
    // one.
    for (bool taken = true; taken;) {
        code = draw(device);
        taken = false;
        storage_->Query("SELECT 1 FROM codes WHERE code = ?1", {}, {code},
                        [&taken](sqlite3_stmt*) { taken = true; });
    }
    int64_t now = Now();
    // One row for each identity, all with the same code and time. In the SQL the code is ?3,
    // though it is the first column, because the two texts are bound first.
    for (const IdentityRef& ref : who) {
        storage_->Query("INSERT INTO codes (code, kind, id, created_at) VALUES (?3, ?1, ?2, ?4)",
                        {IdentityName(ref.identity), ref.id}, {code, now}, [](sqlite3_stmt*) {});
    }
    return {200, std::to_string(code)};
}

SaveServer::Reply SaveServer::CheckConvertCode(const Fields& fields) {
    const std::vector<FieldRule> rules = {
        {"GameCode", true}, {"TimeStamp", true}, {"Id", true}, {"Platform", true}};
    int status = 400;
    std::vector<std::optional<std::string>> values;
    std::string problem = CheckFields(fields, rules, gameCode_, status, values);
    if (!problem.empty()) return {status, problem};
    int64_t code = 0;
    // The code arrives in the TimeStamp field. Anything at or below the limit cannot have been
    // given out by GetConvertCode and is refused without a lookup.
    if (!IsWholeNumber(*values[1], code) || code <= 1550000000) return {400, "Invalid code"};
    if (*values[3] != "1" && *values[3] != "2" && *values[3] != "3") return {400, "Unknown platform"};
    if (values[2]->empty()) return {400, "Field Id is empty"};

    std::vector<IdentityRef> who;
    int64_t createdAt = 0;
    storage_->Query("SELECT kind, id, created_at FROM codes WHERE code = ?1", {}, {code},
                    [&who, &createdAt](sqlite3_stmt* s) {
                        std::string kind = Storage::Text(s, 0);
                        // The reverse of IdentityName; any text but the first two counts as
                        // Android.
                        Identity identity = kind == "kong"    ? Identity::Kong
                                            : kind == "steam" ? Identity::Steam
                                                              : Identity::Android;
                        who.push_back({identity, Storage::Text(s, 1), ""});
                        // Each row overwrites the last, which is harmless because all rows of a
                        // code carry the same time.
                        createdAt = sqlite3_column_int64(s, 2);
                    });
    int64_t now = Now();
    // A code lasts 300 seconds, the last one included: created at 1000, it works at 1300 and is
    // refused at 1301.
    if (who.empty() || now - createdAt > 300) return {404, "Unknown or expired code"};
    std::optional<StoredSave> save = storage_->NewestSave(who);
    if (!save) return {404, "No save found for this code"};
    // A code works once, but it is deleted only after a save was found, so a try that ends in "No
    // save found" does not use it up.
    storage_->Query("DELETE FROM codes WHERE code = ?1", {}, {code}, [](sqlite3_stmt*) {});
    return {200, std::to_string(std::max<int64_t>(0, now - save->SavedAt)) + ";" + save->Save};
}

SaveServer::Reply SaveServer::CheckPoints(Identity identity, const Fields& fields) {
    // The path has already fixed the platform; here it picks the one id field that the form must
    // carry after GameCode.
    const char* idField = identity == Identity::Kong    ? "KongUserId"
                          : identity == Identity::Steam ? "SteamId"
                                                        : "AndroidId";
    const std::vector<FieldRule> rules = {{"GameCode", true}, {idField, true}};
    int status = 400;
    std::vector<std::optional<std::string>> values;
    std::string problem = CheckFields(fields, rules, gameCode_, status, values);
    if (!problem.empty()) return {status, problem};
    // Left unset when no row is found, so a user with 0 points gets "0" while an unknown one gets
    // a 404.
    std::optional<int64_t> points;
    storage_->Query("SELECT points FROM points WHERE kind = ?1 AND id = ?2",
                    {IdentityName(identity), *values[1]}, {},
                    [&points](sqlite3_stmt* s) { points = sqlite3_column_int64(s, 0); });
    if (!points) return {404, "Unknown user"};
    return {200, std::to_string(*points)};
}
