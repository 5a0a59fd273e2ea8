/*
 * Turns the text of a play route into stages made of steps. ParsePlayRoute feeds the lines to a
 * Reader, which picks a method by the first word and checks the other words against a table of
 * shapes. Inputs gather in an open step until an "until" line names the state to wait for and
 * closes it, while a steering move becomes a step at once. Problems travel upwards as text, with
 * an empty string for success, and the first one ends the reading with its line number.
 */
#include "core/PlayRoute.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace
{
/// How many words follow each instruction, and which of them are numbers.
struct Shape
{
    int minimum;      // words after the instruction
    int maximum;      // -1: any number
    int numbers;      // how many of the leading words must be numbers (of those given)
};

const std::map<std::string, Shape>& Inputs()
{
    // Built on the first call and shared afterwards. "hold", for example, needs at least two
    // words, the first of them a number, and has no upper limit.
    static const std::map<std::string, Shape> inputs = {
        {"start", {0, 0, 0}}, {"close", {0, 0, 0}},  {"key", {1, -1, 0}},
        {"hold", {2, -1, 1}}, {"mouse", {2, 2, 2}},  {"click", {2, 2, 2}}, {"turn", {2, 2, 2}},
        {"shoot", {0, 0, 0}}, {"shoot-right", {0, 0, 0}}};
    return inputs;
}

/// The closed-loop moves: steps of their own, with no "until".
const std::map<std::string, Shape>& Steers()
{
    static const std::map<std::string, Shape> steers = {{"walk", {2, 3, 3}}, {"aim", {3, 4, 4}}};
    return steers;
}

const std::map<std::string, Shape>& Waits()
{
    // These are the words after the state's name. "printed" counts as having one, because Until
    // hands over the whole text as a single word.
    static const std::map<std::string, Shape> waits = {
        {"printed", {1, 1, 0}}, {"level", {1, 1, 0}},  {"saved", {3, 4, 4}},
        {"eye", {3, 4, 4}},     {"frames", {1, 1, 1}}, {"exited", {0, 0, 0}}};
    return waits;
}

bool IsNumber(const std::string& word)
{
    char* end = nullptr;
    std::strtod(word.c_str(), &end);
    // The whole word has to be used up: "12s" stops at the s and is refused. The test for an empty
    // word is needed because strtod stops at its end at once.
    return !word.empty() && *end == '\0';
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    // Runs of blanks count as one gap, so no empty words arise.
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::string Trimmed(const std::string& text)
{
    // The \r is cut as well, since getline leaves it in place when a file has Windows line ends.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    // The search from the back cannot fail here, as a character that is not blank was found above.
    // For "  ab " the positions are 2 and 3, which gives a length of 2.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

/// Checks the words after an instruction against its shape; an empty answer means they fit.
std::string Misfit(const Shape& shape, const std::vector<std::string>& words)
{
    const int count = static_cast<int>(words.size());
    if (count < shape.minimum || (shape.maximum >= 0 && count > shape.maximum))
        return "wrong number of words";
    // Optional numbers are checked only when present: "walk" may have two or three words, and with
    // two the loop ends after the second.
    for (int i = 0; i < shape.numbers && i < count; ++i)
        if (!IsNumber(words[static_cast<std::size_t>(i)]))
            return "\"" + words[static_cast<std::size_t>(i)] + "\" is not a number";
    return "";
}

// Fills the caller's route while it reads, and keeps between lines the step whose "until" has not
// come yet. It holds the route by reference, so the route must outlive it.
class Reader
{
public:
    explicit Reader(PlayRoute& route) : route(route) {}

    /// Reads one line; an empty answer means it was read.
    std::string Line(const std::string& raw, int number)
    {
        const std::string text = Trimmed(raw);
        // A # starts a comment only at the beginning of a line; further on it is part of the
        // words.
        if (text.empty() || text[0] == '#')
            return "";
        const auto space = text.find_first_of(" \t");
        // Without a blank, space is npos and substr takes the whole line.
        const std::string instruction = text.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : Trimmed(text.substr(space));
        if (instruction == "settings")
            return Settings(rest);
        if (instruction == "save")
            return Save(rest);
        if (instruction == "stage")
            return Stage(Words(rest), number);
        // Stands after the three instructions allowed without a stage and before the others, which
        // add to route.stages.back() and would be undefined on an empty list.
        if (route.stages.empty())
            return "an instruction before the first stage";
        if (instruction == "until")
            return Until(rest, number);
        if (const auto input = Inputs().find(instruction); input != Inputs().end())
            return Input(instruction, input->second, Words(rest), number);
        if (const auto steer = Steers().find(instruction); steer != Steers().end())
            return Steer(instruction, steer->second, Words(rest), number);
        return "unknown instruction \"" + instruction + "\"";
    }

    /// Checks the end of the file; an empty answer means the route is whole.
    std::string End() const
    {
        if (route.stages.empty())
            return "no stage";
        return open.inputs.empty() ? "" : "inputs without an \"until\" at the end of the stage";
    }

private:
    std::string Settings(const std::string& line)
    {
        if (!route.stages.empty() || line.empty())
            return "\"settings\" comes once, before the first stage, with the settings line";
        // The line is stored whole, with the blanks inside it, and its contents are not checked
        // here.
        route.settings = line;
        return "";
    }

    std::string Save(const std::string& line)
    {
        if (!route.stages.empty() || line.empty())
            return "\"save\" comes once, before the first stage, with the save file's line";
        route.save = line;
        return "";
    }

    std::string Stage(const std::vector<std::string>& words, int number)
    {
        // Inputs still open would otherwise slip into the first step of the new stage.
        if (!open.inputs.empty())
            return "the stage before ends with inputs without an \"until\"";
        if (words.empty() || words.size() > 2 || (words.size() == 2 && !IsNumber(words[1])))
            return "\"stage\" takes a name and a timeout in seconds";
        RouteStage stage;
        stage.name = words[0];
        stage.line = number;
        // Without a second word the stage keeps the timeout that RouteStage starts with.
        if (words.size() == 2)
            stage.timeoutSeconds = std::atoi(words[1].c_str());
        route.stages.push_back(stage);
        return "";
    }

    std::string Input(const std::string& instruction, const Shape& shape, std::vector<std::string> words,
                      int number)
    {
        if (std::string misfit = Misfit(shape, words); !misfit.empty())
            return instruction + ": " + misfit;
        // A step is known by the line of its first input, so later inputs leave the number alone.
        if (open.inputs.empty())
            open.line = number;
        // The instruction is put back in front, so an entry reads click, 100, 200 and carries its
        // own name.
        words.insert(words.begin(), instruction);
        open.inputs.push_back(words);
        return "";
    }

    std::string Steer(const std::string& instruction, const Shape& shape, std::vector<std::string> words,
                      int number)
    {
        // A steering move is stored at once and would overtake inputs that were written before it
        // but are still open.
        if (!open.inputs.empty())
            return "inputs without an \"until\" before \"" + instruction + "\"";
        if (std::string misfit = Misfit(shape, words); !misfit.empty())
            return instruction + ": " + misfit;
        words.insert(words.begin(), instruction);
        RouteStep step;
        step.steer = words;
        step.line = number;
        route.stages.back().steps.push_back(step);
        return "";
    }

    std::string Until(const std::string& rest, int number)
    {
        const auto space = rest.find_first_of(" \t");
        const std::string wait = rest.substr(0, space);
        const auto found = Waits().find(wait);
        if (found == Waits().end())
            return "unknown state \"" + wait + "\"";
        // The printed text is the rest of the line, spaces and all.
        std::vector<std::string> words = wait == "printed" ? std::vector<std::string>{}
                                                           : Words(space == std::string::npos ? "" : rest.substr(space));
        // With no text after "printed" the list stays empty, and Misfit reports the wrong number
        // of words.
        if (wait == "printed" && space != std::string::npos)
            words.push_back(Trimmed(rest.substr(space)));
        if (std::string misfit = Misfit(found->second, words); !misfit.empty())
            return "until " + wait + ": " + misfit;
        // An "until" may stand without inputs. The step then just waits, and takes its line number
        // from here.
        if (open.inputs.empty())
            open.line = number;
        words.insert(words.begin(), wait);
        open.until = words;
        route.stages.back().steps.push_back(open);
        // The finished step has been copied into the stage, so the next one starts empty.
        open = RouteStep();
        return "";
    }

    PlayRoute& route;
    RouteStep open;
};
}

bool ParsePlayRoute(const std::string& text, PlayRoute& route, std::string& error)
{
    // Anything the caller's route held before is dropped. After a failure it contains what was
    // read up to the faulty line.
    route = PlayRoute();
    Reader reader(route);
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);)
    {
        // Blank lines and comments count too, so the number matches the one an editor shows.
        ++number;
        if (std::string problem = reader.Line(line, number); !problem.empty())
        {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    // Inputs left open in the last stage can be noticed only here, as no further "stage" line
    // follows to check them.
    if (std::string problem = reader.End(); !problem.empty())
    {
        error = "end of the route: " + problem;
        return false;
    }
    return true;
}
