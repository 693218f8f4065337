#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

// The engine's log kinds; Debug is the plain log line. Error and Exception lines carry a stack text.
enum class Level { Debug = 0, Warning = 1, Error = 2, Assert = 3, Exception = 4 };

// Lines keep the system's rich-text colour tags; stderr shows them as written, with the level in front.
void Debug(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Assert(std::string_view message);
// An exception caught at the platform boundary.
void Exception(std::string_view message);
void Write(Level level, std::string_view message);

// The calling thread's native backtrace, one frame a line (empty where none can be taken).
std::string StackText();

// Subscribers (the in-app log view, the console) receive every line after masking: (level, message, stack).
// Hooks run on the thread that wrote the line.
using Hook = std::function<void(Level, const std::string&, const std::string&)>;
int AddHook(Hook hook);
void RemoveHook(int id);

// Values that must never appear in a log line (tokens, signed headers, keys); each is replaced by "***".
// Values shorter than 4 bytes are ignored; a value added twice is kept once.
void AddSecret(std::string value);
// The secret of one kind (a header, its signature): a new value replaces the kind's previous one, so that
// re-signing keeps one entry per kind. An empty value drops the kind.
void SetSecret(std::string_view kind, std::string value);
void ClearSecrets();
// Number of distinct secret values held.
size_t SecretCount();
// Replaces every secret in one pass over the message (longest secret first where several start at one place).
std::string Mask(std::string_view message);

// Least level printed to stderr (Debug by default; tests may raise it).
void SetStderrLevel(Level level);

}  // namespace engine::log
