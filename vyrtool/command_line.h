// vyrtool's command line: one parser (CLI11) for every command, with the conventions of
// the system's tools: --help and --version, COMMAND --help, short options and
// --option=value, '--' ending the options, and a usage error said in one line, with the
// command's usage and where to read more, exit status 2.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

class CCommandLine {
 public:
  // What a check of an option's value says: "" for a value it takes, else the whole
  // sentence of what is wrong with it ("unknown format 'x' (json, ics, vcf, csv)").
  using ValueCheck = std::function<std::string(const std::string& value)>;

  // `version` is what --version prints.
  explicit CCommandLine(const std::string& version);
  CCommandLine(const CCommandLine&) = delete;
  CCommandLine& operator=(const CCommandLine&) = delete;

  // A command, run by `run` (given the command; it gives the exit status) when the
  // command line names it.
  // `summary` is its line in vyrtool --help; `details`, what its own --help says after
  // its options. Its options and arguments are added to what this gives, each in one
  // call below, in the order its usage line and its help list them.
  CLI::App& AddCommand(const std::string& name, const std::string& summary, const std::string& details,
                       std::function<int(const CLI::App& command)> run);

  // An option without a value: `on` is set when it is given.
  void AddFlag(CLI::App& command, const std::string& names, bool& on, const std::string& help);
  // An option with a value, named `valueName` in the usage line. `takes` says what it
  // takes ("a whole number from 1 up"), for a command line that gives it none; `check`
  // refuses a value it does not take. Given twice, the last one counts.
  void AddValue(CLI::App& command, const std::string& names, std::string& value, const std::string& valueName,
                const std::string& takes, const std::string& help, ValueCheck check = {});
  // An option whose value is a whole number from 1 up.
  void AddCount(CLI::App& command, const std::string& names, unsigned long& count, const std::string& valueName,
                const std::string& help);
  // A file name argument; one that is not `required` is left empty when not given.
  void AddPath(CLI::App& command, const std::string& name, std::string& path, bool required, const std::string& help);

  // Parses the command line and runs the command it names: its exit status; 0 after
  // --help or --version, 2 after a usage error.
  int Run(int argc, char** argv);

  // Says a usage error of `command` that its run finds in what the parser took (a DEST
  // whose name tells no format): the error, the command's usage, where to read more.
  // Gives the exit status, 2.
  int UsageError(const CLI::App& command, const std::string& text) const;

 private:
  int SayParseError(const CLI::ParseError& error, int argc, char** argv) const;
  CLI::App m_app;
  std::map<const CLI::App*, std::function<int(const CLI::App&)>> m_runs;
  std::map<const CLI::Option*, std::string> m_takes;
};

// The usage line of a command (or of vyrtool itself), as its help and its usage errors
// give it: "usage: vyrtool check [--json] [--max N] [--] FILE", wrapped to fit 80 columns.
std::string UsageLine(const CLI::App& command);
