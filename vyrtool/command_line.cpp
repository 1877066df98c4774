#include "vyrtool/command_line.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <string_view>

#include "vyrtool/console_target.h"

namespace {

constexpr size_t kWidth = 80;
// Where an option's or a command's text starts in the help.
constexpr size_t kTextColumn = 24;

// `text` wrapped at word boundaries to lines of at most kWidth columns, the first going
// on from `column`, where what `out` holds of its line ends; every other starting at
// `indent`. A line break in `text` starts a new line. A line of `text` that starts with
// spaces is an entry of a list ("  0  clean: ..."): it is indented by them, and what of
// it is wrapped goes on under its text, after the first gap of two spaces.
void AppendWrapped(std::string& out, std::string_view text, size_t indent, size_t column) {
  bool firstLine = true;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const size_t lead = std::min(line.find_first_not_of(' '), line.size());
    size_t hanging = lead;
    if (lead > 0) {
      const size_t gap = line.find("  ", lead);
      const size_t entryText =
          gap == std::string_view::npos ? std::string_view::npos : line.find_first_not_of(' ', gap);
      if (entryText != std::string_view::npos) hanging = entryText;
    }
    if (!firstLine) {
      out.append(indent, ' ');
      column = indent;
    }
    const size_t lineIndent = indent + hanging;
    bool lineStart = true;
    size_t spaces = lead;
    line.remove_prefix(lead);
    while (!line.empty()) {
      const size_t wordEnd = std::min(line.find(' '), line.size());
      const std::string_view word = line.substr(0, wordEnd);
      line.remove_prefix(std::min(wordEnd + 1, line.size()));
      if (word.empty()) {
        ++spaces;
        continue;
      }
      if (!lineStart && column + spaces + word.size() > kWidth) {
        out += '\n';
        out.append(lineIndent, ' ');
        column = lineIndent;
        spaces = 0;
      }
      out.append(spaces, ' ');
      out += word;
      column += spaces + word.size();
      spaces = 1;
      lineStart = false;
    }
    out += '\n';
    firstLine = false;
  }
}

bool IsHelpOrVersion(const CLI::App& command, const CLI::Option* option) {
  return option == command.get_help_ptr() || option == command.get_version_ptr();
}

std::string UsageWord(const CLI::Option& option);

// A command's usage, not yet wrapped: "vyrtool check [--json] [--max N] [--] FILE".
std::string UsageWords(const CLI::App& command) {
  std::string words = "vyrtool " + command.get_name();
  bool dashes = false;
  for (const CLI::Option* option : command.get_options()) {
    if (IsHelpOrVersion(command, option)) continue;
    if (option->get_positional() && !dashes) {
      words += " [--]";
      dashes = true;
    }
    words += " " + UsageWord(*option);
  }
  return words;
}

// Where the wrapped lines of a usage that starts at `column` go on: under its first
// option.
size_t UsageIndent(const CLI::App& command, size_t column) {
  return column + std::string_view("vyrtool ").size() + command.get_name().size() + 1;
}

// An option as the usage line names it: "[--max N]", "[--json]"; an argument: "FILE",
// or "[DEST]" when it may be left out.
std::string UsageWord(const CLI::Option& option) {
  if (option.get_positional()) {
    const std::string name = option.get_name(true);
    return option.get_required() ? name : "[" + name + "]";
  }
  const std::string name =
      option.get_lnames().empty() ? "-" + option.get_snames().front() : "--" + option.get_lnames().front();
  const bool flag = option.get_expected_max() == 0;
  return "[" + name + (flag ? "" : " " + option.get_type_name()) + "]";
}

// The names of an option as its help lists them: "-m, --max N".
std::string HelpNames(const CLI::Option& option) {
  if (option.get_positional()) return option.get_name(true);
  std::string names;
  for (const std::string& name : option.get_snames()) names += (names.empty() ? "-" : ", -") + name;
  for (const std::string& name : option.get_lnames()) names += (names.empty() ? "--" : ", --") + name;
  if (option.get_expected_max() != 0) names += " " + option.get_type_name();
  return names;
}

// An entry of a help list: its names in the first column, its text wrapped beside them,
// or below them when they leave no room.
void AppendEntry(std::string& out, const std::string& names, const std::string& text) {
  out += "  " + names;
  if (2 + names.size() + 2 > kTextColumn) {
    out += '\n';
    out.append(kTextColumn, ' ');
  } else {
    out.append(kTextColumn - 2 - names.size(), ' ');
  }
  AppendWrapped(out, text, kTextColumn, kTextColumn);
}

std::vector<const CLI::App*> Commands(const CLI::App& app) {
  std::vector<const CLI::App*> commands;
  for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) commands.push_back(command);
  return commands;
}

// "compact, dump, check, export", for a command line that names none of them.
std::string CommandNames(const CLI::App& app) {
  std::string names;
  for (const CLI::App* command : Commands(app)) names += (names.empty() ? "" : ", ") + command->get_name();
  return names;
}

// The help of vyrtool: the usage, each command with its usage line and its summary,
// every option once with the commands that take it, then what holds for all of them.
std::string TopHelp(const CLI::App& app) {
  std::string out = UsageLine(app) + "\n";
  AppendWrapped(out, app.get_description(), 0, 0);
  out += "\nCommands (each with its own --help):\n";
  for (const CLI::App* command : Commands(app)) {
    out += "  ";
    AppendWrapped(out, UsageWords(*command), UsageIndent(*command, 2), 2);
    out += "      ";
    AppendWrapped(out, command->get_description(), 6, 6);
  }
  out += "\nOptions:\n";
  struct Listed {
    const CLI::Option* option;
    std::string commands;
  };
  std::vector<Listed> listed;
  for (const CLI::App* command : Commands(app)) {
    for (const CLI::Option* option : command->get_options()) {
      if (option->get_positional() || IsHelpOrVersion(*command, option)) continue;
      bool found = false;
      for (Listed& l : listed) {
        if (HelpNames(*l.option) != HelpNames(*option)) continue;
        l.commands += ", " + command->get_name();
        found = true;
      }
      if (!found) listed.push_back({option, command->get_name()});
    }
  }
  for (const Listed& l : listed)
    AppendEntry(out, HelpNames(*l.option), "(" + l.commands + ") " + l.option->get_description());
  AppendEntry(out, "-h, --help", "show the help (of vyrtool, or of the command before it) and exit");
  AppendEntry(out, "-V, --version", "show vyrtool's version and exit");
  out += '\n';
  AppendWrapped(out, app.get_footer(), 0, 0);
  return out;
}

// The help of one command: its usage, what it does, its arguments and options, then its
// details.
std::string CommandHelp(const CLI::App& command) {
  std::string out = UsageLine(command) + "\n";
  AppendWrapped(out, command.get_description(), 0, 0);
  out += "\nArguments:\n";
  for (const CLI::Option* option : command.get_options()) {
    if (option->get_positional()) AppendEntry(out, HelpNames(*option), option->get_description());
  }
  out += "\nOptions:\n";
  for (const CLI::Option* option : command.get_options()) {
    if (!option->get_positional() && !IsHelpOrVersion(command, option)) {
      AppendEntry(out, HelpNames(*option), option->get_description());
    }
  }
  AppendEntry(out, "-h, --help", "show this help and exit");
  AppendEntry(out, "--", "ends the options: what follows is an argument, even when it starts with '-'");
  if (!command.get_footer().empty()) {
    out += '\n';
    AppendWrapped(out, command.get_footer(), 0, 0);
  }
  return out;
}

// The help as CLI11 asks its formatter for it.
class CHelpFormatter final : public CLI::Formatter {
 public:
  std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override {
    return app->get_parent() ? CommandHelp(*app) : TopHelp(*app);
  }
};

// What comes after the option's name that CLI11 puts before a message about its value.
std::string AfterName(const std::string& message) {
  const size_t colon = message.find(": ");
  return colon == std::string::npos ? message : message.substr(colon + 2);
}

}  // namespace

std::string UsageLine(const CLI::App& command) {
  if (!command.get_parent()) {
    return "usage: vyrtool COMMAND [OPTIONS] [--] ARGUMENTS\n"
           "       vyrtool [COMMAND] --help | vyrtool --version\n";
  }
  std::string out = "usage: ";
  AppendWrapped(out, UsageWords(command), UsageIndent(command, out.size()), out.size());
  return out;
}

CCommandLine::CCommandLine(const std::string& version) : m_app("", "vyrtool") {
  m_app.formatter(std::make_shared<CHelpFormatter>());
  m_app.set_help_flag("-h,--help", "show this help and exit");
  m_app.set_version_flag("-V,--version", version, "show vyrtool's version and exit");
  m_app.require_subcommand(1);
  // Flags are on or off; an option given twice counts as it was given last.
  m_app.option_defaults()->disable_flag_override()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  m_app.description(
      "vyrtool runs the jobs of compact, the Vyr data file utility, from the command line: it compacts a data "
      "file into a new one or dumps every block as text, checks a file for damage, and exports its records to "
      "today's formats.");
  m_app.footer(
      "File names are host paths, taken as the system takes them (relative to the current directory, in "
      "their exact case; C:\\X.VYR is a file of that name here). SOURCE is never changed; a file made from it "
      "grants the group and others no more than it does. DEST left out or '-' is standard output (dump, "
      "export), written as it stands. VYR.INI and WIN.INI are read from C:\\WINDOWS of the prefix $VYR_PREFIX "
      "(default ${XDG_DATA_HOME:-~/.local/share}/vyr).\n"
      "\n"
      "The progress log goes to standard output a line per message (to standard error when standard output "
      "carries a dump's or an export's text); on a terminal the ticks become a bar. Message boxes and "
      "vyrtool's own messages go to standard error; a file error is followed by a line 'vyrtool: reason: ...' "
      "with the system's reason (not with --raw-log).\n"
      "\n"
      "A file that is not a Vyr data file (empty, or its first block no Vyr header, neither a current one nor one "
      "of version 114) is said to be so: check and export end with status 2 before they write anything; compact "
      "and dump say so beside their log and never end clean, and dump still writes every block that looks like "
      "a record (a file whose header is lost keeps its records). A DEST that a run made and left empty, failing before "
      "it wrote "
      "anything, is removed; a file that was there before never is.\n"
      "\n"
      "Exit status:\n"
      "  0  clean: the job ran to its end and reported no problem\n"
      "  1  the job ran to its end but reported problems: damaged data found and logged, blocks dropped, "
      "message boxes; findings of check and export; a compaction or a dump of a file that is not a data file\n"
      "  2  failed: wrong usage, a file that cannot be opened, created or read as a data file, a new file "
      "whose header could not be written or made durable, a dump stopped at an unreadable block, a command "
      "ended in an error (\"Command failed.\")\n"
      "  128+N  ended by signal N: the conversion's temporary file is removed; a compacted file has no "
      "header");
}

CLI::App& CCommandLine::AddCommand(const std::string& name, const std::string& summary, const std::string& details,
                                   std::function<int(const CLI::App&)> run) {
  CLI::App& command = *m_app.add_subcommand(name, summary);
  command.footer(details);
  m_runs[&command] = std::move(run);
  return command;
}

void CCommandLine::AddFlag(CLI::App& command, const std::string& names, bool& on, const std::string& help) {
  command.add_flag(names, on, help);
}

void CCommandLine::AddValue(CLI::App& command, const std::string& names, std::string& value,
                            const std::string& valueName, const std::string& takes, const std::string& help,
                            ValueCheck check) {
  CLI::Option* option = command.add_option(names, value, help)->type_name(valueName);
  if (check) option->check(std::move(check));
  m_takes[option] = takes;
}

void CCommandLine::AddCount(CLI::App& command, const std::string& names, unsigned long& count,
                            const std::string& valueName, const std::string& help) {
  CLI::Option* option = command.add_option(names, count, help)->type_name(valueName);
  const std::string takes = "a whole number from 1 up";
  const std::string name = option->get_name();
  // Digits only, the first not 0, and few enough for the number to be held: what a
  // number of findings can be.
  option->check([name, takes](const std::string& text) -> std::string {
    const bool digits = !text.empty() && text.size() <= 19 && text[0] >= '1' && text[0] <= '9' &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    return digits ? "" : name + " takes " + takes + ", not '" + text + "'";
  });
  m_takes[option] = takes;
}

void CCommandLine::AddPath(CLI::App& command, const std::string& name, std::string& path, bool required,
                           const std::string& help) {
  command.add_option(name, path, help)->required(required);
}

int CCommandLine::UsageError(const CLI::App& command, const std::string& text) const {
  SayOnStandardError(text);
  const std::string name = command.get_parent() ? "vyrtool " + command.get_name() : "vyrtool";
  std::fputs((UsageLine(command) + "try '" + name + " --help'\n").c_str(), stderr);
  return 2;
}

int CCommandLine::SayParseError(const CLI::ParseError& error, int argc, char** argv) const {
  const std::vector<CLI::App*> chosen = m_app.get_subcommands();
  const CLI::App& command = chosen.empty() ? m_app : *chosen.front();
  const std::string message = error.what();
  // An argument that nothing takes is the mistake to name, also when CLI11 finds a
  // missing one first (an unknown option where FILE should be).
  const std::vector<std::string> extras = m_app.remaining(true);
  if (dynamic_cast<const CLI::ExtrasError*>(&error) ||
      (dynamic_cast<const CLI::RequiredError*>(&error) && !extras.empty())) {
    const std::string first = extras.empty() ? "" : extras.front();
    if (chosen.empty() && !first.empty() && first[0] != '-') {
      return UsageError(command, "unknown command '" + first + "' (" + CommandNames(m_app) + ")");
    }
    const bool option = first.size() > 1 && first[0] == '-';
    // An option of the command given before its name.
    if (option && !chosen.empty() && command.get_option_no_throw(first.substr(0, first.find('=')))) {
      return UsageError(command,
                        first + " is an option of " + command.get_name() + ": it goes after the command's name");
    }
    return UsageError(command, (option ? "unknown option '" : "unexpected argument '") + first + "'");
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error) && chosen.empty()) {
    // No command: the first argument that is not an option is one that names none.
    for (int i = 1; i < argc; ++i) {
      if (argv[i][0] != '-') {
        return UsageError(command, std::string("unknown command '") + argv[i] + "' (" + CommandNames(m_app) + ")");
      }
    }
    return UsageError(command, "no command given (" + CommandNames(m_app) + ")");
  }
  if (dynamic_cast<const CLI::ValidationError*>(&error)) return UsageError(command, AfterName(message));
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
    // "raw-log was given a disallowed flag override": --raw-log=1.
    const size_t override = message.find(" was given a disallowed flag override");
    if (override != std::string::npos) {
      if (const CLI::Option* flag = command.get_option_no_throw("--" + message.substr(0, override))) {
        return UsageError(command, flag->get_name() + " takes no value");
      }
    }
    // "--max: 1 required N missing": a value option at the end, or before another option.
    const CLI::Option* option = command.get_option_no_throw(message.substr(0, message.find(':')));
    const auto takes = m_takes.find(option);
    if (takes != m_takes.end()) {
      return UsageError(command, option->get_name() + " takes " + takes->second + ", and none follows it");
    }
  }
  return UsageError(command, message);
}

int CCommandLine::Run(int argc, char** argv) {
  try {
    m_app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    const std::vector<CLI::App*> chosen = m_app.get_subcommands();
    std::fputs((chosen.empty() ? m_app.help() : chosen.front()->help()).c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion& version) {
    std::fputs((std::string(version.what()) + "\n").c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& error) {
    return SayParseError(error, argc, argv);
  }
  const CLI::App& command = *m_app.get_subcommands().front();
  return m_runs.at(&command)(command);
}
