/*
 * Turns JSON text into a finalized controller or a single error line. The entry points differ in
 * where the text comes from and meet in finish(), which has Reader walk the tree from the root
 * down, then refuses keys that were not read, then finalizes. Reader returns plain values and
 * reports through the shared DataFile, so reading can go on after a fault and the outcome is
 * judged at the end. Parameter and state names are copied as text for finalize() to resolve,
 * whereas poses and state behaviours are looked up while reading.
 */
#include "platform/animation/AnimatorControllerFile.h"

#include <string_view>

#include "platform/data/DataFile.h"

namespace vc {

namespace {

std::string quote(std::string_view s) {
    std::string out;
    // Room for the text and the two quotes around it.
    out.reserve(s.size() + 2);
    out += '"';
    out += s;
    out += '"';
    return out;
}

// Reads one controller file into `c`; faults go to the file, the first one wins.
class Reader {
public:
    // Keeps a reference to the file and a pointer to the table, so both must outlive the reader;
    // finish() uses it as a temporary within one statement.
    Reader(DataFile& file, const StateBehaviourTable* behaviours) : file_(file), behaviours_(behaviours) {}

    void read(AnimatorController& c) {
        DataNode root = file_.root();
        // Stops if getting the root has faulted, as there is then no object to read keys from.
        if (!file_.ok()) return;
        c.name = root.text("name");
        const std::vector<DataNode> params = root.objects("parameters");
        for (std::size_t i = 0; i < params.size(); ++i)
            c.parameters.push_back(parameter(params[i], at("parameters", i)));
        const std::vector<DataNode> layers = root.objects("layers");
        for (std::size_t i = 0; i < layers.size(); ++i) c.layers.push_back(layer(layers[i], at("layers", i)));
    }

private:
    // These two build the paths shown in messages: at("layers", 0) gives `layers[0]`, join() with
    // "states" makes it `layers[0].states`, and at() with 2 then gives `layers[0].states[2]`.
    static std::string at(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }
    // An empty path stands for the root, whose keys take no leading dot.
    static std::string join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }

    AnimParameter parameter(const DataNode& n, const std::string& path) {
        AnimParameter p;
        p.name = n.text("name");
        const std::string type = n.text("type");
        if (type == "bool") {
            p.type = ParamType::Bool;
            // The default is read with the accessor of the declared type. Without the key, the
            // false or zero that AnimParameter starts with stays.
            if (n.has("default")) p.default_bool = n.boolean("default");
        } else if (type == "float") {
            p.type = ParamType::Float;
            if (n.has("default")) p.default_float = n.number("default");
        } else if (type == "int") {
            p.type = ParamType::Int;
            if (n.has("default")) p.default_int = n.integer("default");
        } else if (type == "trigger") {
            p.type = ParamType::Trigger;
            // A default is refused here rather than ignored, so the author learns that it would do
            // nothing.
            if (n.has("default")) file_.fault(quote(join(path, "default")) + ": a trigger has no default");
        } else if (file_.ok()) {
            // Reported only while the file has no fault, so trouble in reading `type` itself is
            // not followed by a second complaint about its text.
            file_.fault(quote(join(path, "type")) + ": unknown parameter type " + quote(type) +
                        " (expected bool, float, int or trigger)");
        }
        return p;
    }

    AnimLayer layer(const DataNode& n, const std::string& path) {
        AnimLayer l;
        l.name = n.text("name");
        l.default_weight = n.number_or("weight", 1.0f);
        if (n.has("upper_body")) l.upper_body = n.boolean("upper_body");
        l.default_state = n.text_or("default_state", "");
        const std::vector<DataNode> states = n.objects("states");
        for (std::size_t i = 0; i < states.size(); ++i)
            l.states.push_back(state(states[i], at(join(path, "states"), i)));
        // Asked for with has() first because the key is optional; `states` above is read without
        // asking and is therefore required.
        if (n.has("transitions")) {
            const std::vector<DataNode> ts = n.objects("transitions");
            for (std::size_t i = 0; i < ts.size(); ++i)
                l.transitions.push_back(transition(ts[i], at(join(path, "transitions"), i)));
        }
        return l;
    }

    AnimState state(const DataNode& n, const std::string& path) {
        AnimState s;
        s.name = n.text("name");
        s.length = n.number_or("length", 1.0f);
        if (n.has("loop")) s.loop = n.boolean("loop");
        s.speed = n.number_or("speed", 1.0f);
        s.speed_parameter = n.text_or("speed_parameter", "");
        if (n.has("pose")) {
            const std::string pose = n.text("pose");
            // Without the key the pose stays PoseKind::None. A misspelled name is a fault, so it
            // cannot pass unnoticed as None.
            if (!parse_pose_kind(pose, s.pose) && file_.ok())
                file_.fault(quote(join(path, "pose")) + ": unknown pose " + quote(pose));
        }
        s.pose_parameter = n.text_or("pose_parameter", "");
        if (n.has("root_motion")) {
            const std::string rp = join(path, "root_motion");
            DataNode rm = n.object("root_motion");
            // A missing `velocity` keeps the zero vector, so a state can turn on the spot with
            // `yaw_rate` alone.
            if (rm.has("velocity")) s.root_motion.velocity = rm.vec3("velocity");
            s.root_motion.yaw_rate = rm.number_or("yaw_rate", 0.0f);
            s.root_motion.velocity_parameter = rm.text_or("velocity_parameter", "");
            s.root_motion.yaw_parameter = rm.text_or("yaw_parameter", "");
        }
        if (n.has("events")) {
            const std::vector<DataNode> events = n.objects("events");
            for (std::size_t i = 0; i < events.size(); ++i)
                s.events.push_back(event(events[i], at(join(path, "events"), i)));
        }
        if (n.has("behaviours")) {
            for (const std::string& name : n.texts("behaviours")) {
                // With no table passed, any behaviour name counts as unknown, so a file that lists
                // one needs a caller that supplies the table.
                const StateBehaviourFactory* f = behaviours_ ? behaviours_->find(name) : nullptr;
                if (!f) {
                    file_.fault(quote(join(path, "behaviours")) + ": unknown state behaviour " + quote(name));
                    // Skips both vectors below, which keeps `behaviours` and `behaviour_names` the
                    // same length. The loop goes on, though the fault already means that no
                    // controller will be returned.
                    continue;
                }
                // Copies the factory, so the controller holds no pointer into the table after
                // loading.
                s.behaviours.push_back(*f);
                s.behaviour_names.push_back(name);
            }
        }
        return s;
    }

    AnimEvent event(const DataNode& n, const std::string& path) {
        AnimEvent e;
        e.function = n.text("function");
        // Equal answers mean both keys or neither: true == true and false == false are refused,
        // which leaves exactly one key for the branches below.
        if (n.has("time") == n.has("seconds")) {
            file_.fault(quote(path) + ": give either \"time\" (normalised) or \"seconds\"");
        } else if (n.has("seconds")) {
            e.in_seconds = true;
            e.time = n.number("seconds");
        } else {
            e.time = n.number("time");
        }
        if (const nlohmann::json* a = n.value("arg")) {
            // Each kind through its own checked reader, so a number that does not fit is refused.
            if (a->is_number_integer()) {
                // Integers are tested first because is_number() holds for them too: 10 comes here,
                // while 10.0 and 1.5 go to the next branch.
                e.arg = OpArg(n.integer("arg"));
            } else if (a->is_number()) {
                e.arg = OpArg(n.number("arg"));
            } else if (a->is_string()) {
                e.arg = OpArg(n.text("arg"));
            } else {
                // Booleans, arrays and objects end up here.
                file_.fault(quote(join(path, "arg")) + ": expected a number or a text");
            }
        }
        return e;
    }

    AnimTransition transition(const DataNode& n, const std::string& path) {
        AnimTransition t;
        const std::string from = n.text("from");
        // "*" becomes the empty `from` that marks any state. The check below therefore looks at
        // the text as read: `t.from` is empty for "*" and for "" alike, and only the second is a
        // fault.
        t.from = from == "*" ? std::string() : from;
        if (from.empty() && file_.ok()) file_.fault(quote(join(path, "from")) + ": empty (use \"*\" for any state)");
        t.to = n.text("to");
        if (n.has("exit_time")) {
            // The key's presence turns the exit time on, so writing 1.0 differs from leaving it
            // out, although `exit_time` holds 1.0 either way.
            t.has_exit_time = true;
            t.exit_time = n.number("exit_time");
        }
        // Passes the member's own initial value as the fallback, so the default of 0.1 seconds is
        // kept in AnimTransition alone.
        t.duration = n.number_or("duration", t.duration);
        t.offset = n.number_or("offset", 0.0f);
        if (n.has("can_transition_to_self")) t.can_transition_to_self = n.boolean("can_transition_to_self");
        if (n.has("conditions")) {
            const std::vector<DataNode> cs = n.objects("conditions");
            for (std::size_t i = 0; i < cs.size(); ++i)
                t.conditions.push_back(condition(cs[i], at(join(path, "conditions"), i)));
        }
        return t;
    }

    AnimCondition condition(const DataNode& n, const std::string& path) {
        AnimCondition c;
        c.parameter = n.text("parameter");
        const std::string mode = n.text("mode");
        // Set by the modes that need a number, so that one check after the chain can require a
        // threshold for them and refuse it for the others.
        bool compares = false;
        if (mode == "true" || mode == "trigger") {
            // Both words give the same condition; what makes a parameter a trigger is its declared
            // type.
            c.mode = ConditionMode::If;
        } else if (mode == "false") {
            c.mode = ConditionMode::IfNot;
        } else if (mode == "greater") {
            c.mode = ConditionMode::Greater;
            compares = true;
        } else if (mode == "less") {
            c.mode = ConditionMode::Less;
            compares = true;
        } else if (mode == "equals") {
            c.mode = ConditionMode::Equals;
            compares = true;
        } else if (mode == "not_equal") {
            c.mode = ConditionMode::NotEqual;
            compares = true;
        } else if (file_.ok()) {
            file_.fault(quote(join(path, "mode")) + ": unknown mode " + quote(mode) +
                        " (expected true, false, trigger, greater, less, equals or not_equal)");
        }
        if (compares) {
            c.threshold = n.number("threshold");
        } else if (n.has("threshold")) {
            // Otherwise mode "true" with a threshold of 0.5 would load and quietly ignore the
            // number.
            file_.fault(quote(join(path, "threshold")) + ": mode " + quote(mode) + " takes no threshold");
        }
        return c;
    }

    DataFile& file_;
    const StateBehaviourTable* behaviours_;
};

// Common end of every load. The steps depend on their order, and a fault in one keeps finalize()
// from running on partial data.
AnimatorControllerLoad finish(DataFile& file, const StateBehaviourTable* behaviours) {
    AnimatorControllerLoad out;
    auto c = std::make_shared<AnimatorController>();
    if (file.ok()) Reader(file, behaviours).read(*c);
    // Has to come after the read, since it goes by the keys that were read. A key added to the
    // format must also be read in Reader, or files that use it are refused.
    file.refuse_unread_keys();
    if (file.ok()) {
        // The fault goes through the file like those found while reading, so callers get one form
        // of message whichever step failed.
        if (std::string fault = c->finalize(); !fault.empty()) file.fault(fault);
    }
    if (!file.ok()) {
        out.error = file.error();
        // The partly filled `c` is dropped here and `controller` stays null, which is what ok()
        // tests.
        return out;
    }
    // From here on the controller is reached through a pointer to const, so the animators sharing
    // it cannot change it.
    out.controller = std::move(c);
    return out;
}

}  // namespace

AnimatorControllerLoad AnimatorControllerFile::load(const std::filesystem::path& path,
                                                    const StateBehaviourTable* behaviours) {
    // A failed load is not tested here: finish() asks file.ok() before reading and passes the
    // file's error on.
    DataFile file = DataFile::load(path);
    return finish(file, behaviours);
}

AnimatorControllerLoad AnimatorControllerFile::load_data(const std::string& relative,
                                                         const StateBehaviourTable* behaviours) {
    // Only the path is made here: "animation/hero.json" is appended to the data root and load()
    // does the rest.
    return load(game_data_root() / relative, behaviours);
}

AnimatorControllerLoad AnimatorControllerFile::parse(const std::string& text, const std::string& name,
                                                     const StateBehaviourTable* behaviours) {
    // Takes the same way through finish() as a file on disk, so text in memory meets the same
    // checks.
    DataFile file = DataFile::parse(text, name);
    return finish(file, behaviours);
}

}  // namespace vc
