#pragma once

#include <string_view>

namespace tavrun {

/// What a view says of itself, once, as `static constexpr ViewDeclaration kView{...}` in its class. Everything else
/// follows from it: the reader that its layouts name, the file that `loadView` builds it from, the source path of its
/// binding assertions, and its row in the layout test.
struct ViewDeclaration {
    /// The class as layouts name it; its reader is registered under this name plus "Reader".
    std::string_view className;
    /// The layout that the view is built from, by its installed ".csb" name; empty for a view that is only ever a node
    /// inside other layouts.
    std::string_view layout;
    /// The path that binding assertions log, such as "Classes/Views/Popups/GenericPopup". It keeps the name that the
    /// view's logs have always had, wherever its source now lies.
    std::string_view sourcePath;
    /// The timeline ranges of the layout that the code plays, separated by commas.
    std::string_view animations = {};
};

} // namespace tavrun
