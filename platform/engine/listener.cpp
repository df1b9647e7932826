/*
 * Binds text from scene data to a component and one of its operations, then calls that pair on
 * request. readScene does all name lookups once, so invoke only has to check that the target still
 * exists.
 */
#include "platform/engine/listener.h"

#include "platform/engine/component_type.h"
#include "platform/engine/object.h"

namespace plat {

bool Listener::invoke() const {
    Component* c = target.get();
    if (!c || !op) return false;
    op->call(*c);
    return true;
}

bool Listener::readScene(const nlohmann::json& j, Listener& out, FieldResolver& r, std::string& err) {
    if (!j.is_string()) return err = "expected \"/Path:Type.Operation\"", false;
    const std::string s = j.get<std::string>();
    // The last colon and last dot split the text: "/Home:Page.Open" gives "/Home", "Page" and
    // "Open". "/A.b:Page" is refused because its dot precedes the colon.
    const std::size_t colon = s.rfind(':');
    const std::size_t dot = s.rfind('.');
    if (colon == std::string::npos || dot == std::string::npos || dot < colon)
        return err = "expected \"/Path:Type.Operation\", got " + s, false;
    Object* o = r.resolveObject(s.substr(0, colon), err);
    if (!o) return false;
    const std::string typeName = s.substr(colon + 1, dot - colon - 1);
    const std::string opName = s.substr(dot + 1);
    for (const auto& c : o->components()) {
        const ComponentType* t = c->type();
        if (!t || t->name != typeName) continue;
        const OperationDesc* op = t->operation(opName);
        if (!op) return err = typeName + " has no operation " + opName, false;
        // Written only when every lookup has succeeded, so a failure leaves out as it was.
        out.target = Ref<Component>(c.get());
        out.op = op;
        out.text = s;
        return true;
    }
    return err = "no " + typeName + " on " + o->path(), false;
}

}  // namespace plat
