// velmoran-cli AREA VERB [ARGS]: the headless companion of the program.
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "cli/Verbs.h"

#ifndef VELMORAN_VERSION
#define VELMORAN_VERSION "0"
#endif

namespace velmoran::cli {

std::vector<Verb>& AllVerbs() {
  static std::vector<Verb> verbs;
  return verbs;
}

std::vector<VerbDefinition>& AllVerbDefinitions() {
  static std::vector<VerbDefinition> verbs;
  return verbs;
}

int VerbContext::Report(const Notice& notice) const {
  err << notice.kind << ": " << notice.text << '\n';
  return IsErrorKind(notice.kind) ? kExitError : kExitOk;
}

namespace {

class Commands {
 public:
  Commands() : app_("The headless companion of VELMORAN.", "velmoran-cli") {
    app_.set_version_flag("--version", std::string("velmoran-cli ") + VELMORAN_VERSION);
    app_.require_subcommand(1);
    for (const VerbDefinition& verb : AllVerbDefinitions()) Add(verb);
    for (const Verb& verb : AllVerbs()) Add(verb);
  }

  int Run(int argc, char* argv[]) {
    if (argc < 2) {
      std::cerr << app_.help();
      return kExitUsage;
    }
    try {
      app_.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
      return app_.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
      return app_.exit(e);
    } catch (const CLI::CallForVersion& e) {
      return app_.exit(e);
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
      VerbContext context{{}, std::cout, std::cerr};
      exit_ = body(context);
    });
  }

  void Add(const Verb& verb) {
    CLI::App* command = Area(verb.area).add_subcommand(verb.name, verb.usage);
    command->prefix_command();
    command->callback([this, command, &verb]() {
      VerbContext context{command->remaining(), std::cout, std::cerr};
      const int count = static_cast<int>(context.args.size());
      if (count < verb.minArgs || (verb.maxArgs >= 0 && count > verb.maxArgs)) {
        std::cerr << "usage: velmoran-cli " << verb.area << ' ' << verb.name << ' ' << verb.usage << '\n';
        exit_ = kExitUsage;
        return;
      }
      exit_ = verb.run(context);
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
