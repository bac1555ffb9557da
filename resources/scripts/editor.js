// Helpers the program runs in an editor's document. The file is one object
// literal; the program calls a member with JSON arguments.
({
    designMode: function (on) {
        document.designMode = on ? "on" : "off";
        // Empty table cells keep a line's height while editing, so that they
        // can be clicked into; the sheet is not part of the saved document.
        if (on && !document.__editingSheet && window.CSSStyleSheet && document.adoptedStyleSheets) {
            try {
                var sheet = new CSSStyleSheet();
                sheet.replaceSync("td:empty { height: 1.2em; }");
                document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);
                document.__editingSheet = sheet;
            } catch (e) {
            }
        }
        return document.designMode;
    },

    execCommand: function (name, showUi, value) {
        // Colours travel as six hex digits; the browser wants a CSS colour.
        var lower = String(name).toLowerCase();
        if ((lower === "forecolor" || lower === "backcolor" || lower === "hilitecolor")
                && typeof value === "string" && /^[0-9A-Fa-f]{6}$/.test(value))
            value = "#" + value;
        try {
            var result = value === null ? document.execCommand(name, showUi)
                                        : document.execCommand(name, showUi, value);
            return { ok: true, result: !!result };
        } catch (e) {
            return { ok: false, error: String(e && e.message ? e.message : e) };
        }
    },

    queryCommandValue: function (name) {
        try {
            return { ok: true, value: String(document.queryCommandValue(name)) };
        } catch (e) {
            return { ok: false, error: String(e && e.message ? e.message : e) };
        }
    },

    // The next Enter typed in the document inserts a line break instead of a
    // new block, until the user clicks into the document.
    armLineBreak: function () {
        var state = document.__lineBreakState;
        if (!state) {
            state = document.__lineBreakState = { armed: false };
            document.addEventListener("keydown", function (ev) {
                if (!state.armed || ev.key !== "Enter" || ev.shiftKey || ev.ctrlKey || ev.altKey || ev.metaKey)
                    return;
                ev.preventDefault();
                document.execCommand("insertLineBreak");
            }, true);
            document.addEventListener("mousedown", function () { state.armed = false; }, true);
        }
        state.armed = true;
        return true;
    },

    ensureCaret: function () {
        var s = getSelection();
        if (!document.body || (s.rangeCount > 0 && document.body.contains(s.anchorNode)))
            return false;
        s.selectAllChildren(document.body);
        s.collapseToEnd();
        return true;
    },

    insertLineBreak: function () {
        return document.execCommand("insertLineBreak");
    }
})
