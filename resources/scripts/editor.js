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

    // ---- Spell check: a word found by the text around it -------------------
    // The find ignores case, crosses element boundaries and takes every run of
    // white space (no-break space too) as one blank.

    // One character of the normalised text; null for a blank after a blank.
    spellFold: function (c, state) {
        if (/\s/.test(c)) {
            if (state.blank)
                return null;
            state.blank = true;
            return " ";
        }
        state.blank = false;
        // A lower case of another length would shift every later position.
        var lower = c.toLowerCase();
        return lower.length === 1 ? lower : c;
    },

    spellNormal: function (text) {
        var out = "";
        var state = { blank: false };
        for (var i = 0; i < text.length; i++) {
            var c = this.spellFold(text.charAt(i), state);
            if (c !== null)
                out += c;
        }
        return out;
    },

    // The body's visible text, normalised, with each character's text node and offset.
    spellFlatText: function () {
        var hidden = { SCRIPT: 1, STYLE: 1, NOSCRIPT: 1, TEMPLATE: 1 };
        var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, {
            acceptNode: function (node) {
                for (var p = node.parentNode; p && p !== document.body; p = p.parentNode)
                    if (hidden[p.nodeName])
                        return NodeFilter.FILTER_REJECT;
                return NodeFilter.FILTER_ACCEPT;
            }
        });
        var text = "";
        var map = [];
        var state = { blank: false };
        for (var node = walker.nextNode(); node; node = walker.nextNode()) {
            var data = node.data;
            for (var i = 0; i < data.length; i++) {
                var c = this.spellFold(data.charAt(i), state);
                if (c === null)
                    continue;
                text += c;
                map.push([node, i]);
            }
        }
        return { text: text, map: map };
    },

    // The range of the word inside the first context (in the order given)
    // that the document holds; null when none does.
    spellFind: function (contexts, word) {
        if (!document.body)
            return null;
        var flat = this.spellFlatText();
        var w = this.spellNormal(String(word));
        if (!w)
            return null;
        for (var t = 0; t < contexts.length; t++) {
            var c = this.spellNormal(String(contexts[t]));
            var at = c ? flat.text.indexOf(c) : -1;
            if (at < 0)
                continue;
            var wi = flat.text.indexOf(w, at);
            if (wi < 0 || wi + w.length > at + c.length)
                continue;
            var range = document.createRange();
            range.setStart(flat.map[wi][0], flat.map[wi][1]);
            var last = flat.map[wi + w.length - 1];
            range.setEnd(last[0], last[1] + 1);
            return range;
        }
        return null;
    },

    spellSelect: function (range) {
        var s = getSelection();
        s.removeAllRanges();
        s.addRange(range);
        return range.getBoundingClientRect().top;
    },

    // Wraps the word in open + its own HTML + close and scrolls it to the top.
    spellHighlight: function (contexts, word, open, close) {
        try {
            var range = this.spellFind(contexts, word);
            if (!range)
                return { ok: true, done: false };
            var box = document.createElement("div");
            box.appendChild(range.cloneContents());
            var top = this.spellSelect(range);
            var done = document.execCommand("insertHTML", false, open + box.innerHTML + close);
            window.scrollBy(0, top);
            return { ok: true, done: !!done };
        } catch (e) {
            return { ok: false, error: String(e && e.message ? e.message : e) };
        }
    },

    // Replaces the word as typed text, so that it keeps the formatting around it.
    spellReplace: function (contexts, word, replacement) {
        try {
            var range = this.spellFind(contexts, word);
            if (!range)
                return { ok: true, done: false };
            var top = this.spellSelect(range);
            var done = replacement === "" ? document.execCommand("delete")
                                          : document.execCommand("insertText", false, replacement);
            window.scrollBy(0, top);
            return { ok: true, done: !!done };
        } catch (e) {
            return { ok: false, error: String(e && e.message ? e.message : e) };
        }
    },

    // The document's own undo: done when the call returns.
    undo: function () {
        try {
            return { ok: true, done: !!document.execCommand("undo") };
        } catch (e) {
            return { ok: false, error: String(e && e.message ? e.message : e) };
        }
    },

    bodyText: function () {
        return document.body ? { ok: true, text: document.body.innerText } : { ok: false };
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
