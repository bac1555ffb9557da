// Tells the program the formatting at the caret, about 100 ms after the
// selection last moved, so that the editor's toolbar can follow it. Runs in
// the helper world after the web channel's own script.
(function () {
    if (window.__selectionReport)
        return;
    window.__selectionReport = true;
    var receiver = null;
    var timer = 0;

    function ask(name) {
        try {
            return String(document.queryCommandValue(name));
        } catch (e) {
            return null;
        }
    }

    // True when the selected text shows in more than one computed size.
    function mixedSizes() {
        var s = getSelection();
        if (!s || s.rangeCount === 0 || s.isCollapsed)
            return false;
        var size = null;
        for (var i = 0; i < s.rangeCount; ++i) {
            var r = s.getRangeAt(i);
            var root = r.commonAncestorContainer;
            var nodes = [];
            if (root.nodeType === Node.TEXT_NODE) {
                nodes.push(root);
            } else {
                var walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
                for (var n = walker.nextNode(); n; n = walker.nextNode())
                    if (r.intersectsNode(n))
                        nodes.push(n);
            }
            for (var k = 0; k < nodes.length; ++k) {
                var node = nodes[k];
                var start = node === r.startContainer ? r.startOffset : 0;
                var end = node === r.endContainer ? r.endOffset : node.data.length;
                // Only what the seller sees as text: not the blank lines of the source.
                if (!/\S/.test(node.data.substring(start, end)) || !node.parentElement)
                    continue;
                var here = getComputedStyle(node.parentElement).fontSize;
                if (size === null)
                    size = here;
                else if (here !== size)
                    return true;
            }
        }
        return false;
    }

    function send() {
        timer = 0;
        if (!receiver)
            return;
        receiver.report({
            fontname: ask("fontname"),
            fontsize: mixedSizes() ? "mixed" : ask("fontsize"),
            forecolor: ask("forecolor"),
            backcolor: ask("backcolor")
        });
    }

    document.addEventListener("selectionchange", function () {
        if (timer)
            clearTimeout(timer);
        timer = setTimeout(send, 100);
    });

    if (typeof qt !== "undefined" && qt.webChannelTransport) {
        new QWebChannel(qt.webChannelTransport, function (channel) {
            receiver = channel.objects.selectionReport;
        });
    }
})();
