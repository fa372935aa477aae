// velmoran-cli AREA VERB [ARGS]: the headless companion of the program.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "cli/Verbs.h"
#include "core/common/NumberFormat.h"
#include "core/formdeck/DeckCipher.h"

#ifndef VELMORAN_VERSION
#define VELMORAN_VERSION "0"
#endif

namespace velmoran::cli {

std::vector<VerbDefinition>& AllVerbDefinitions() {
  static std::vector<VerbDefinition> verbs;
  return verbs;
}

int VerbContext::Report(const Notice& notice) const {
  err << notice.kind << ": " << notice.text << '\n';
  return IsErrorKind(notice.kind) ? kExitError : kExitOk;
}

CLI::Validator NumberText() {
  return CLI::Validator(
      [](std::string& text) {
        const std::optional<double> value = ReadNumber(text);
        if (!value) throw UsageFault("not a number: " + text);
        char exact[40];
        std::snprintf(exact, sizeof exact, "%.17g", *value);
        text = exact;
        return std::string();
      },
      "NUMBER");
}

void AddKeyOption(CLI::App& cmd, std::int32_t& key) {
  cmd.add_option("--key", key, "the key number of encoded form decks");
}

namespace {

// The verbs have long options only, so a word after AREA VERB that starts
// with one "-" and no digit ("-INF", "-x.pnr") is a value. The parser would
// take it for a short option; a "--" before it says otherwise. A word right
// after a long option is that option's value and is left alone.
std::vector<std::string> MarkDashValues(int argc, char* argv[]) {
  std::vector<std::string> words(argv, argv + argc);
  for (std::size_t i = 3; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--") break;
    const bool dashValue =
        word.size() >= 2 && word[0] == '-' && word[1] != '-' && !(word[1] >= '0' && word[1] <= '9') && word != "-h";
    const std::string& before = words[i - 1];
    const bool optionValue =
        i > 3 && before.rfind("--", 0) == 0 && before != "--help" && before.find('=') == std::string::npos;
    if (dashValue && !optionValue) {
      words.insert(words.begin() + static_cast<std::ptrdiff_t>(i), "--");
      break;
    }
  }
  return words;
}

class Commands {
 public:
  Commands() : app_("The headless companion of VELMORAN.", "velmoran-cli") {
    app_.set_version_flag("--version", std::string("velmoran-cli ") + VELMORAN_VERSION);
    app_.require_subcommand(1);
    for (const VerbDefinition& verb : AllVerbDefinitions()) Add(verb);
  }

  int Run(int argc, char* argv[]) {
    if (argc < 2) {
      std::cerr << app_.help();
      return kExitUsage;
    }
    std::vector<std::string> words = MarkDashValues(argc, argv);
    words.erase(words.begin());
    std::reverse(words.begin(), words.end());  // the parser takes them from the back
    try {
      app_.parse(words);
    } catch (const CLI::CallForHelp& e) {
      return app_.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
      return app_.exit(e);
    } catch (const CLI::CallForVersion& e) {
      return app_.exit(e);
    } catch (const UsageFault& e) {
      std::cerr << e.what() << '\n';
      return kExitUsage;
    } catch (const CLI::ParseError& e) {
      app_.exit(e);
      return kExitUsage;
    }
    return exit_;
  }

 private:
  CLI::App& Area(const std::string& name) {
    CLI::App*& area = areas_[name];
    if (!area) {
      area = app_.add_subcommand(name, "The " + name + " verbs");
      area->require_subcommand(1);
    }
    return *area;
  }

  void Add(const VerbDefinition& verb) {
    // A definition without a name is a verb of its own: AREA ARGS.
    CLI::App* command = verb.name.empty() ? app_.add_subcommand(verb.area, verb.description)
                                          : Area(verb.area).add_subcommand(verb.name, verb.description);
    VerbBody body = verb.define(*command);
    command->callback([this, body]() {
      VerbContext context{std::cout, std::cerr};
      exit_ = body(context);
    });
  }

  CLI::App app_;
  std::map<std::string, CLI::App*> areas_;
  int exit_ = kExitOk;
};

}  // namespace
}  // namespace velmoran::cli

int main(int argc, char* argv[]) {
  velmoran::cli::Commands commands;
  return commands.Run(argc, argv);
}
