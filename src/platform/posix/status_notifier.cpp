#include "platform/posix/status_notifier.h"

#include "core/agent_version.h"
#include "platform/agent_log.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <variant>

namespace hubora {
namespace {

constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kMenuPath = "/MenuBar";
constexpr const char* kItemInterface = "org.kde.StatusNotifierItem";
constexpr const char* kMenuInterface = "com.canonical.dbusmenu";
constexpr const char* kWatcher = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
constexpr const char* kIntrospectable = "org.freedesktop.DBus.Introspectable";
constexpr const char* kBusDaemon = "org.freedesktop.DBus";
constexpr const char* kNotifications = "org.freedesktop.Notifications";
constexpr const char* kNotificationsPath = "/org/freedesktop/Notifications";
constexpr const char* kIconName = "hubora-agent";
// Separators share the "no action" id; on the bus every item needs its own.
constexpr std::int32_t kSeparatorIds = 1000;

// What a host that introspects before it asks finds; hosts that know the interfaces skip it.
constexpr const char* kItemXml = R"xml(<node><interface name="org.kde.StatusNotifierItem">
<method name="Activate"><arg type="i" direction="in"/><arg type="i" direction="in"/></method>
<method name="SecondaryActivate"><arg type="i" direction="in"/><arg type="i" direction="in"/></method>
<method name="ContextMenu"><arg type="i" direction="in"/><arg type="i" direction="in"/></method>
<method name="Scroll"><arg type="i" direction="in"/><arg type="s" direction="in"/></method>
<property name="Category" type="s" access="read"/><property name="Id" type="s" access="read"/>
<property name="Title" type="s" access="read"/><property name="Status" type="s" access="read"/>
<property name="WindowId" type="i" access="read"/><property name="IconName" type="s" access="read"/>
<property name="IconPixmap" type="a(iiay)" access="read"/>
<property name="OverlayIconName" type="s" access="read"/>
<property name="AttentionIconName" type="s" access="read"/>
<property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
<property name="ItemIsMenu" type="b" access="read"/><property name="Menu" type="o" access="read"/>
<signal name="NewIcon"/><signal name="NewToolTip"/><signal name="NewStatus"><arg type="s"/></signal>
</interface></node>)xml";
constexpr const char* kMenuXml = R"xml(<node><interface name="com.canonical.dbusmenu">
<method name="GetLayout"><arg type="i" direction="in"/><arg type="i" direction="in"/>
<arg type="as" direction="in"/><arg type="u" direction="out"/>
<arg type="(ia{sv}av)" direction="out"/></method>
<method name="GetGroupProperties"><arg type="ai" direction="in"/><arg type="as" direction="in"/>
<arg type="a(ia{sv})" direction="out"/></method>
<method name="GetProperty"><arg type="i" direction="in"/><arg type="s" direction="in"/>
<arg type="v" direction="out"/></method>
<method name="Event"><arg type="i" direction="in"/><arg type="s" direction="in"/>
<arg type="v" direction="in"/><arg type="u" direction="in"/></method>
<method name="EventGroup"><arg type="a(isvu)" direction="in"/><arg type="ai" direction="out"/></method>
<method name="AboutToShow"><arg type="i" direction="in"/><arg type="b" direction="out"/></method>
<method name="AboutToShowGroup"><arg type="ai" direction="in"/><arg type="ai" direction="out"/>
<arg type="ai" direction="out"/></method>
<property name="Version" type="u" access="read"/><property name="TextDirection" type="s" access="read"/>
<property name="Status" type="s" access="read"/><property name="IconThemePath" type="as" access="read"/>
<signal name="LayoutUpdated"><arg type="u"/><arg type="i"/></signal>
<signal name="ItemsPropertiesUpdated"><arg type="a(ia{sv})"/><arg type="a(ias)"/></signal>
</interface></node>)xml";

using Value = std::variant<bool, std::int32_t, std::uint32_t, std::string>;
using Properties = std::vector<std::pair<std::string, Value>>;

std::int32_t busId(const MenuItem& item, std::size_t index) {
    return item.kind == MenuItem::Kind::Separator ? kSeparatorIds + static_cast<std::int32_t>(index)
                                                  : static_cast<std::int32_t>(item.id);
}

Properties itemProperties(const MenuItem& item) {
    if (item.kind == MenuItem::Kind::Separator)
        return {{"type", std::string("separator")}};
    Properties props = {{"label", dbusMenuLabel(item.label)}, {"enabled", item.enabled}};
    if (item.kind == MenuItem::Kind::Check) {
        props.emplace_back("toggle-type", std::string("checkmark"));
        props.emplace_back("toggle-state", std::int32_t{item.checked ? 1 : 0});
    }
    return props;
}

} // namespace

std::string dbusMenuLabel(const std::string& label) {
    std::string out;
    for (std::size_t i = 0; i < label.size(); ++i) {
        const char c = label[i];
        if (c == '_')
            out += "__";
        else if (c == '&' && i + 1 < label.size() && label[i + 1] == '&')
            out += label[i++];
        else if (c == '&')
            out += '_';
        else
            out += c;
    }
    return out;
}

struct StatusNotifier::State {
    const BusLibrary& lib;
    Emit emit;
    sd_bus* bus = nullptr;
    std::string busName;
    // Rows of ARGB pixels in network byte order, as the item's IconPixmap carries them.
    std::vector<std::pair<int, std::vector<std::uint8_t>>> pixmaps;
    std::string tooltip;
    std::vector<MenuItem> menu;
    bool hidden = false;
    std::uint32_t revision = 1;
    std::uint32_t lastNotification = 0;

    State(const BusLibrary& library, Emit emitter) : lib(library), emit(std::move(emitter)) {}
    ~State() {
        if (bus)
            lib.flushCloseUnref(bus);
    }

    // The dbusmenu id of each item and the item it names, or nothing.
    const MenuItem* itemWithBusId(std::int32_t id) const {
        for (std::size_t i = 0; i < menu.size(); ++i)
            if (busId(menu[i], i) == id)
                return &menu[i];
        return nullptr;
    }

    void appendValue(sd_bus_message* m, const Value& value) const {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>)
                    lib.append(m, "v", "b", static_cast<int>(v));
                else if constexpr (std::is_same_v<T, std::int32_t>)
                    lib.append(m, "v", "i", v);
                else if constexpr (std::is_same_v<T, std::uint32_t>)
                    lib.append(m, "v", "u", v);
                else
                    lib.append(m, "v", "s", v.c_str());
            },
            value);
    }

    void appendProperties(sd_bus_message* m, const Properties& props) const {
        lib.openContainer(m, 'a', "{sv}");
        for (const auto& [name, value] : props) {
            lib.openContainer(m, 'e', "sv");
            lib.append(m, "s", name.c_str());
            appendValue(m, value);
            lib.closeContainer(m);
        }
        lib.closeContainer(m);
    }

    // One (ia{sv}av) node; the root carries every item as a child.
    void appendNode(sd_bus_message* m, std::int32_t id, const Properties& props,
                    bool withChildren) const {
        lib.openContainer(m, 'r', "ia{sv}av");
        lib.append(m, "i", id);
        appendProperties(m, props);
        lib.openContainer(m, 'a', "v");
        for (std::size_t i = 0; withChildren && i < menu.size(); ++i) {
            lib.openContainer(m, 'v', "(ia{sv}av)");
            appendNode(m, busId(menu[i], i), itemProperties(menu[i]), false);
            lib.closeContainer(m);
        }
        lib.closeContainer(m);
        lib.closeContainer(m);
    }

    void appendPixmaps(sd_bus_message* m) const {
        lib.openContainer(m, 'a', "(iiay)");
        for (const auto& [size, argb] : pixmaps) {
            lib.openContainer(m, 'r', "iiay");
            lib.append(m, "ii", size, size);
            lib.appendArray(m, 'y', argb.data(), argb.size());
            lib.closeContainer(m);
        }
        lib.closeContainer(m);
    }

    void layoutChanged() {
        ++revision;
        lib.emitSignal(bus, kMenuPath, kMenuInterface, "LayoutUpdated", "ui", revision,
                       std::int32_t{0});
    }

    void registerItem() {
        lib.callMethodAsync(bus, nullptr, kWatcher, kWatcherPath, kWatcher,
                            "RegisterStatusNotifierItem", onRegistered, this, "s", busName.c_str());
    }

    static int onRegistered(sd_bus_message* reply, void*, sd_bus_error*);
    static int onOwnerChanged(sd_bus_message* signal, void* data, sd_bus_error*);
    static int onNotified(sd_bus_message* reply, void* data, sd_bus_error*);
    static int onAction(sd_bus_message* signal, void* data, sd_bus_error*);
    static int onItemCall(sd_bus_message* call, void* data, sd_bus_error*);
    static int onMenuCall(sd_bus_message* call, void* data, sd_bus_error*);
};

namespace {

using State = StatusNotifier::State;
using Appender = void (*)(const State&, sd_bus_message*);

struct Property {
    const char* name;
    Appender append;
};

void appendText(const State& s, sd_bus_message* m, const char* text) {
    s.lib.append(m, "v", "s", text);
}

const Property kItemProperties[] = {
    {"Category", [](const State& s, sd_bus_message* m) { appendText(s, m, "ApplicationStatus"); }},
    {"Id", [](const State& s, sd_bus_message* m) { appendText(s, m, kIconName); }},
    {"Title", [](const State& s,
                 sd_bus_message* m) { appendText(s, m, std::string(kProgramName).c_str()); }},
    // A hidden icon is one the desktop may fold away; the item itself stays on the bus.
    {"Status",
     [](const State& s, sd_bus_message* m) { appendText(s, m, s.hidden ? "Passive" : "Active"); }},
    {"WindowId", [](const State& s, sd_bus_message* m) { s.lib.append(m, "v", "i", 0); }},
    {"IconName", [](const State& s, sd_bus_message* m) { appendText(s, m, kIconName); }},
    {"IconPixmap",
     [](const State& s, sd_bus_message* m) {
         s.lib.openContainer(m, 'v', "a(iiay)");
         s.appendPixmaps(m);
         s.lib.closeContainer(m);
     }},
    {"OverlayIconName", [](const State& s, sd_bus_message* m) { appendText(s, m, ""); }},
    {"AttentionIconName", [](const State& s, sd_bus_message* m) { appendText(s, m, ""); }},
    {"ToolTip",
     [](const State& s, sd_bus_message* m) {
         s.lib.openContainer(m, 'v', "(sa(iiay)ss)");
         s.lib.openContainer(m, 'r', "sa(iiay)ss");
         s.lib.append(m, "s", kIconName);
         s.appendPixmaps(m);
         s.lib.append(m, "ss", s.tooltip.c_str(), "");
         s.lib.closeContainer(m);
         s.lib.closeContainer(m);
     }},
    {"ItemIsMenu", [](const State& s, sd_bus_message* m) { s.lib.append(m, "v", "b", 0); }},
    {"Menu", [](const State& s, sd_bus_message* m) { s.lib.append(m, "v", "o", kMenuPath); }},
};

const Property kMenuProperties[] = {
    {"Version", [](const State& s, sd_bus_message* m) { s.lib.append(m, "v", "u", 3u); }},
    {"TextDirection", [](const State& s, sd_bus_message* m) { appendText(s, m, "ltr"); }},
    {"Status", [](const State& s, sd_bus_message* m) { appendText(s, m, "normal"); }},
    {"IconThemePath", [](const State& s, sd_bus_message* m) { s.lib.append(m, "v", "as", 0); }},
};

// Builds the method's reply with `fill` and sends it; >0 tells sd-bus the call was answered.
template <typename Fill> int reply(const State& s, sd_bus_message* call, Fill&& fill) {
    sd_bus_message* answer = nullptr;
    if (s.lib.newMethodReturn(call, &answer) < 0)
        return -1;
    fill(answer);
    const int sent = s.lib.send(s.bus, answer, nullptr);
    s.lib.messageUnref(answer);
    return sent < 0 ? sent : 1;
}

int replyEmpty(const State& s, sd_bus_message* call) {
    return reply(s, call, [](sd_bus_message*) {});
}

template <std::size_t N>
int answerProperties(const State& s, sd_bus_message* call, const Property (&table)[N]) {
    const char* member = s.lib.getMember(call);
    if (std::strcmp(member, "GetAll") == 0)
        return reply(s, call, [&](sd_bus_message* m) {
            s.lib.openContainer(m, 'a', "{sv}");
            for (const Property& p : table) {
                s.lib.openContainer(m, 'e', "sv");
                s.lib.append(m, "s", p.name);
                p.append(s, m);
                s.lib.closeContainer(m);
            }
            s.lib.closeContainer(m);
        });
    const char* interface = nullptr;
    const char* name = nullptr;
    if (std::strcmp(member, "Get") != 0 || s.lib.read(call, "ss", &interface, &name) < 0)
        return 0;
    for (const Property& p : table)
        if (std::strcmp(p.name, name) == 0)
            return reply(s, call, [&](sd_bus_message* m) { p.append(s, m); });
    return s.lib.replyError(call, "org.freedesktop.DBus.Error.UnknownProperty", "No property %s",
                            name);
}

// The events a host sends for one item: a click on an item, or the menu opening.
std::optional<std::int32_t> menuEvent(State& s, std::int32_t id, const char* event) {
    if (id == 0 && std::strcmp(event, "opened") == 0) {
        s.emit({.kind = TrayLoopEvent::Kind::MenuOpening});
        return std::nullopt;
    }
    const MenuItem* item = s.itemWithBusId(id);
    if (!item)
        return id;
    if (std::strcmp(event, "clicked") == 0 && item->enabled &&
        item->kind != MenuItem::Kind::Separator)
        s.emit({.kind = TrayLoopEvent::Kind::MenuClick, .item = item->id});
    return std::nullopt;
}

std::vector<std::int32_t> readIds(const State& s, sd_bus_message* call) {
    std::vector<std::int32_t> ids;
    if (s.lib.enterContainer(call, 'a', "i") < 0)
        return ids;
    std::int32_t id = 0;
    while (s.lib.read(call, "i", &id) > 0)
        ids.push_back(id);
    s.lib.exitContainer(call);
    return ids;
}

void openingAsked(State& s, const std::vector<std::int32_t>& ids) {
    for (const std::int32_t id : ids)
        if (id == 0)
            s.emit({.kind = TrayLoopEvent::Kind::MenuOpening});
}

int menuMethod(State& s, sd_bus_message* call, const char* member) {
    if (std::strcmp(member, "GetLayout") == 0) {
        std::int32_t parent = 0, depth = 0;
        s.lib.read(call, "ii", &parent, &depth);
        const MenuItem* item = parent == 0 ? nullptr : s.itemWithBusId(parent);
        if (parent != 0 && !item)
            return s.lib.replyError(call, "org.freedesktop.DBus.Error.InvalidArgs", "No item %d",
                                    parent);
        return reply(s, call, [&](sd_bus_message* m) {
            s.lib.append(m, "u", s.revision);
            if (item)
                s.appendNode(m, parent, itemProperties(*item), false);
            else
                s.appendNode(m, 0, {{"children-display", std::string("submenu")}}, depth != 0);
        });
    }
    if (std::strcmp(member, "GetGroupProperties") == 0) {
        std::vector<std::int32_t> ids = readIds(s, call);
        if (ids.empty())
            for (std::size_t i = 0; i < s.menu.size(); ++i)
                ids.push_back(busId(s.menu[i], i));
        return reply(s, call, [&](sd_bus_message* m) {
            s.lib.openContainer(m, 'a', "(ia{sv})");
            for (const std::int32_t id : ids)
                if (const MenuItem* item = s.itemWithBusId(id)) {
                    s.lib.openContainer(m, 'r', "ia{sv}");
                    s.lib.append(m, "i", id);
                    s.appendProperties(m, itemProperties(*item));
                    s.lib.closeContainer(m);
                }
            s.lib.closeContainer(m);
        });
    }
    if (std::strcmp(member, "GetProperty") == 0) {
        std::int32_t id = 0;
        const char* name = nullptr;
        s.lib.read(call, "is", &id, &name);
        if (const MenuItem* item = s.itemWithBusId(id))
            for (const auto& [key, value] : itemProperties(*item))
                if (key == name)
                    return reply(s, call, [&](sd_bus_message* m) { s.appendValue(m, value); });
        return s.lib.replyError(call, "org.freedesktop.DBus.Error.InvalidArgs", "No property");
    }
    if (std::strcmp(member, "Event") == 0) {
        std::int32_t id = 0;
        const char* event = nullptr;
        s.lib.read(call, "is", &id, &event);
        menuEvent(s, id, event);
        return replyEmpty(s, call);
    }
    if (std::strcmp(member, "EventGroup") == 0) {
        std::vector<std::int32_t> unknown;
        if (s.lib.enterContainer(call, 'a', "(isvu)") >= 0) {
            while (s.lib.enterContainer(call, 'r', "isvu") > 0) {
                std::int32_t id = 0;
                const char* event = nullptr;
                s.lib.read(call, "is", &id, &event);
                if (auto missing = menuEvent(s, id, event))
                    unknown.push_back(*missing);
                s.lib.skip(call, "vu");
                s.lib.exitContainer(call);
            }
            s.lib.exitContainer(call);
        }
        return reply(s, call, [&](sd_bus_message* m) {
            s.lib.appendArray(m, 'i', unknown.data(), unknown.size() * sizeof(std::int32_t));
        });
    }
    if (std::strcmp(member, "AboutToShow") == 0) {
        std::int32_t id = 0;
        s.lib.read(call, "i", &id);
        openingAsked(s, {id});
        return reply(s, call, [&](sd_bus_message* m) { s.lib.append(m, "b", 0); });
    }
    if (std::strcmp(member, "AboutToShowGroup") == 0) {
        openingAsked(s, readIds(s, call));
        return reply(s, call, [&](sd_bus_message* m) { s.lib.append(m, "aiai", 0, 0); });
    }
    return 0;
}

int itemMethod(State& s, sd_bus_message* call, const char* member) {
    if (std::strcmp(member, "Activate") == 0)
        s.emit({.kind = TrayLoopEvent::Kind::Activate});
    else if (std::strcmp(member, "SecondaryActivate") != 0 &&
             std::strcmp(member, "ContextMenu") != 0 && std::strcmp(member, "Scroll") != 0)
        return 0;
    return replyEmpty(s, call);
}

// Calls on one object: its own interface, its properties, and its description.
template <std::size_t N>
int answerCall(State& s, sd_bus_message* call, const char* ownInterface, const char* xml,
               const Property (&properties)[N],
               int (*method)(State&, sd_bus_message*, const char*)) {
    std::uint8_t type = 0;
    if (s.lib.getType(call, &type) < 0 || type != SD_BUS_MESSAGE_METHOD_CALL)
        return 0;
    const char* interface = s.lib.getInterface(call);
    const char* member = s.lib.getMember(call);
    if (!interface || !member)
        return 0;
    if (std::strcmp(interface, kProperties) == 0)
        return answerProperties(s, call, properties);
    if (std::strcmp(interface, kIntrospectable) == 0 && std::strcmp(member, "Introspect") == 0)
        return reply(s, call, [&](sd_bus_message* m) { s.lib.append(m, "s", xml); });
    if (std::strcmp(interface, ownInterface) == 0)
        return method(s, call, member);
    return 0;
}

} // namespace

int StatusNotifier::State::onItemCall(sd_bus_message* call, void* data, sd_bus_error*) {
    return answerCall(*static_cast<State*>(data), call, kItemInterface, kItemXml, kItemProperties,
                      itemMethod);
}

int StatusNotifier::State::onMenuCall(sd_bus_message* call, void* data, sd_bus_error*) {
    return answerCall(*static_cast<State*>(data), call, kMenuInterface, kMenuXml, kMenuProperties,
                      menuMethod);
}

int StatusNotifier::State::onRegistered(sd_bus_message* answer, void* data, sd_bus_error*) {
    const State& s = *static_cast<State*>(data);
    if (s.lib.isMethodError(answer, nullptr))
        logInfo("tray", "no notification area on the session bus yet: the icon waits for one");
    else
        logInfo("tray", "the notification area took the icon");
    return 0;
}

int StatusNotifier::State::onOwnerChanged(sd_bus_message* signal, void* data, sd_bus_error*) {
    State& s = *static_cast<State*>(data);
    const char *name = nullptr, *before = nullptr, *after = nullptr;
    if (s.lib.read(signal, "sss", &name, &before, &after) >= 0 &&
        std::strcmp(name, kWatcher) == 0 && after && *after)
        s.registerItem();
    return 0;
}

int StatusNotifier::State::onNotified(sd_bus_message* answer, void* data, sd_bus_error*) {
    State& s = *static_cast<State*>(data);
    std::uint32_t id = 0;
    if (!s.lib.isMethodError(answer, nullptr) && s.lib.read(answer, "u", &id) >= 0)
        s.lastNotification = id;
    return 0;
}

int StatusNotifier::State::onAction(sd_bus_message* signal, void* data, sd_bus_error*) {
    State& s = *static_cast<State*>(data);
    std::uint32_t id = 0;
    const char* action = nullptr;
    if (s.lib.read(signal, "us", &id, &action) >= 0 && id != 0 && id == s.lastNotification)
        s.emit({.kind = TrayLoopEvent::Kind::BalloonClick});
    return 0;
}

std::unique_ptr<StatusNotifier> StatusNotifier::connect(const BusLibrary& lib, Emit emit,
                                                        std::vector<TrayPicture> pictures) {
    if (!lib.failure.empty()) {
        logInfo("tray", "no tray icon: " + lib.failure);
        return nullptr;
    }
    auto state = std::make_unique<State>(lib, std::move(emit));
    if (lib.openUser(&state->bus) < 0) {
        state->bus = nullptr;
        logInfo("tray", "no tray icon: the session bus cannot be reached");
        return nullptr;
    }
    for (TrayPicture& picture : pictures) {
        std::vector<std::uint8_t>& argb = picture.rgba;
        for (std::size_t i = 0; i + 3 < argb.size(); i += 4)
            std::rotate(argb.begin() + i, argb.begin() + i + 3, argb.begin() + i + 4);
        state->pixmaps.emplace_back(picture.size, std::move(argb));
    }
    state->busName = "org.kde.StatusNotifierItem-" + std::to_string(::getpid()) + "-1";
    State* s = state.get();
    if (lib.requestName(s->bus, s->busName.c_str(), 0) < 0 ||
        lib.addObject(s->bus, nullptr, kItemPath, State::onItemCall, s) < 0 ||
        lib.addObject(s->bus, nullptr, kMenuPath, State::onMenuCall, s) < 0 ||
        lib.matchSignal(s->bus, nullptr, kBusDaemon, "/org/freedesktop/DBus", kBusDaemon,
                        "NameOwnerChanged", State::onOwnerChanged, s) < 0 ||
        lib.matchSignal(s->bus, nullptr, nullptr, kNotificationsPath, kNotifications,
                        "ActionInvoked", State::onAction, s) < 0) {
        logWarning("tray", "no tray icon: the session bus refused the icon's objects");
        return nullptr;
    }
    return std::unique_ptr<StatusNotifier>(new StatusNotifier(std::move(state)));
}

StatusNotifier::StatusNotifier(std::unique_ptr<State> state) : state_(std::move(state)) {}
StatusNotifier::~StatusNotifier() = default;

void StatusNotifier::show(const std::string& tooltip, const std::vector<MenuItem>& menu,
                          bool hidden) {
    state_->tooltip = tooltip;
    state_->menu = menu;
    state_->hidden = hidden;
    state_->registerItem();
}

void StatusNotifier::setHidden(bool hidden) {
    if (state_->hidden == hidden)
        return;
    state_->hidden = hidden;
    state_->lib.emitSignal(state_->bus, kItemPath, kItemInterface, "NewStatus", "s",
                           hidden ? "Passive" : "Active");
}

void StatusNotifier::setMenu(const std::vector<MenuItem>& menu) {
    state_->menu = menu;
    state_->layoutChanged();
}

void StatusNotifier::setChecked(std::size_t id, bool checked) {
    for (MenuItem& item : state_->menu)
        if (item.kind == MenuItem::Kind::Check && item.id == id && item.checked != checked) {
            item.checked = checked;
            state_->layoutChanged();
        }
}

void StatusNotifier::setTooltip(const std::string& tooltip) {
    state_->tooltip = tooltip;
    state_->lib.emitSignal(state_->bus, kItemPath, kItemInterface, "NewToolTip", nullptr);
}

void StatusNotifier::notify(const std::string& title, const std::string& text) {
    const std::string app(kProgramName);
    state_->lib.callMethodAsync(state_->bus, nullptr, kNotifications, kNotificationsPath,
                                kNotifications, "Notify", State::onNotified, state_.get(),
                                "susssasa{sv}i", app.c_str(), 0u, kIconName, title.c_str(),
                                text.c_str(), 2, "default", "열기", 0, -1);
}

int StatusNotifier::fd() const {
    return state_->lib.getFd(state_->bus);
}

short StatusNotifier::events() const {
    const int events = state_->lib.getEvents(state_->bus);
    return static_cast<short>(events < 0 ? 0 : events);
}

int StatusNotifier::timeoutMs() const {
    std::uint64_t due = 0;
    if (state_->lib.getTimeout(state_->bus, &due) < 0 || due == UINT64_MAX)
        return -1;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t nowUs = static_cast<std::uint64_t>(now.tv_sec) * 1'000'000 +
                                static_cast<std::uint64_t>(now.tv_nsec) / 1000;
    // sd-bus's deadlines are a method call's reply time at most: a minute is plenty to wait.
    return due <= nowUs
               ? 0
               : static_cast<int>(std::min<std::uint64_t>((due - nowUs + 999) / 1000, 60'000));
}

void StatusNotifier::process() {
    while (state_->lib.process(state_->bus, nullptr) > 0) {
    }
}

} // namespace hubora
