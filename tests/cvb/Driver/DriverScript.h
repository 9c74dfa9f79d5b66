#pragma once
// The driver's script: one command per line, words split at blanks, a word
// in double quotes keeps its blanks, "${NAME}" is replaced by the
// environment's value (so one script serves any port or folder), and lines
// that are empty or begin with '#' are skipped.

#include <functional>
#include <istream>
#include <string>
#include <vector>

struct ScriptLine {
  int number = 0;                  // in the script, for messages
  std::vector<std::string> words;  // the command first
};

// Looks up "${NAME}"; the driver passes the environment.
using ScriptVariables = std::function<std::string(const std::string& name)>;

// The script's lines; false with `error` set for an unclosed quote or an
// unknown variable (a script that ran with an empty port would only time out).
bool ReadScript(std::istream& in, const ScriptVariables& variables, std::vector<ScriptLine>& lines,
                std::string& error);

// "name=value" words of a command from position `first` on.
struct NamedWord {
  std::string name, value;
};
std::vector<NamedWord> NamedWords(const std::vector<std::string>& words, size_t first);
