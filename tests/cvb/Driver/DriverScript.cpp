/*
 * Turns the script's text into numbered lines of words. ReadScript takes one line at a time, lets
 * Expand put in the variables and SplitWords cut the result. In that order a value with blanks
 * falls into several words unless its "${NAME}" stands in quotes. The first error ends the
 * reading.
 */
#include "DriverScript.h"

namespace {

bool Expand(const std::string& line, const ScriptVariables& variables, std::string& out, std::string& error) {
  out.clear();
  for (size_t i = 0; i < line.size(); ++i) {
    // compare stops at the line's end, so a single '$' there is plain text.
    if (line.compare(i, 2, "${") != 0) {
      out += line[i];
      continue;
    }
    const size_t end = line.find('}', i);
    if (end == std::string::npos) {
      error = "unclosed ${";
      return false;
    }
    const std::string name = line.substr(i + 2, end - i - 2);
    const std::string value = variables(name);
    if (value.empty()) {
      error = "no value for ${" + name + "}";
      return false;
    }
    out += value;
    // The loop steps past the brace, and the value put in is not searched for variables again.
    i = end;
  }
  return true;
}

bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      // A quote alone starts a word, so "" gives an empty word.
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) {
    error = "unclosed quote";
    return false;
  }
  if (inWord) words.push_back(word);
  return true;
}

}  // namespace

bool ReadScript(std::istream& in, const ScriptVariables& variables, std::vector<ScriptLine>& lines,
                std::string& error) {
  std::string raw, expanded;
  for (int number = 1; std::getline(in, raw); ++number) {
    // Lines ending in CR LF leave the CR behind.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const size_t start = raw.find_first_not_of(" \t");
    if (start == std::string::npos || raw[start] == '#') continue;
    ScriptLine line;
    line.number = number;
    if (!Expand(raw, variables, expanded, error) || !SplitWords(expanded, line.words, error)) {
      // Skipped lines are counted too, so the number fits the script as an editor shows it.
      error = "line " + std::to_string(number) + ": " + error;
      return false;
    }
    lines.push_back(std::move(line));
  }
  return true;
}

std::vector<NamedWord> NamedWords(const std::vector<std::string>& words, size_t first) {
  std::vector<NamedWord> named;
  for (size_t i = first; i < words.size(); ++i) {
    // Split at the first '=': "file=a=b" gives the name "file" and the value "a=b".
    const size_t equals = words[i].find('=');
    if (equals == std::string::npos)
      named.push_back({words[i], ""});
    else
      named.push_back({words[i].substr(0, equals), words[i].substr(equals + 1)});
  }
  return named;
}
