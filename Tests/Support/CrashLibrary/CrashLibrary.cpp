// A crash reporter that only writes down what it is told. The journal is its handle too.

#include <string>
#include <utility>

namespace {

// Entries end in a semicolon, in the order of the calls, as in "started;id 7;disposed;".
std::string journal;
bool refusing = false;

// The handle must be the one from external_api_initialize, since it is used as the journal without
// a check.
void note(void* handle, const std::string& line)
{
    *static_cast<std::string*>(handle) += line + ';';
}

} // namespace

extern "C" {

// The pointer holds only until the next entry, which may move the text.
const char* testJournal()
{
    return journal.c_str();
}

void testRefuseNextStart()
{
    refusing = true;
}

void* external_api_initialize()
{
    note(&journal, refusing ? "refused" : "started");
    // Clears the refusal as it reads it, so one refused start is followed by a normal one.
    return std::exchange(refusing, false) ? nullptr : &journal;
}

void external_api_set(void* handle, const char* key, const char* value)
{
    note(handle, std::string(key) + '=' + value);
}

void external_api_log(void* handle, const char* line)
{
    note(handle, std::string("log ") + line);
}

void external_api_dispose(void* handle)
{
    note(handle, "disposed");
}

void external_api_set_user_identifier(void* handle, const char* id)
{
    note(handle, std::string("id ") + id);
}

void external_api_set_user_name(void* handle, const char* name)
{
    note(handle, std::string("name ") + name);
}

#ifndef INCOMPLETE
// A build with INCOMPLETE lacks just this function, so looking it up by name fails there.
void external_api_set_user_email(void* handle, const char* address)
{
    note(handle, std::string("email ") + address);
}
#endif

} // extern "C"
