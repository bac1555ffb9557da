// The preview cannot play Flash films: each embedded film is drawn as a grey
// box of its size that names the film, before the page can ask for it.
(function () {
    function isFlash(el) {
        return /\.swf([?#].*)?$/i.test(el.getAttribute('src') || '');
    }
    function fileName(src) {
        var path = src.split(/[?#]/)[0];
        var name = path.split(/[\/\\]/).pop();
        try { return decodeURIComponent(name); } catch (e) { return name; }
    }
    function size(el, name, fallback) {
        var n = parseInt(el.getAttribute(name), 10);
        return n > 0 ? n : fallback;
    }
    function replace(el) {
        if (!el.parentNode)
            return;
        var w = size(el, 'width', 300), h = size(el, 'height', 150);
        var box = document.createElement('div');
        box.className = 'flash-placeholder';
        box.style.cssText = 'display:inline-block;box-sizing:border-box;vertical-align:middle;overflow:hidden;'
            + 'border:1px solid #808080;background:#c0c0c0;color:#202020;font:12px sans-serif;text-align:center;'
            + 'width:' + w + 'px;height:' + h + 'px;line-height:' + (h - 2) + 'px;';
        box.textContent = 'Flash: ' + fileName(el.getAttribute('src'));
        el.parentNode.replaceChild(box, el);
    }
    function sweep(root) {
        if (root.nodeType !== 1 && root.nodeType !== 9)
            return;
        if (root.nodeType === 1 && root.tagName === 'EMBED') {
            if (isFlash(root))
                replace(root);
            return;
        }
        var found = root.querySelectorAll('embed');
        for (var i = 0; i < found.length; ++i)
            if (isFlash(found[i]))
                replace(found[i]);
    }
    new MutationObserver(function (records) {
        records.forEach(function (r) { r.addedNodes.forEach(sweep); });
    }).observe(document, { childList: true, subtree: true });
    document.addEventListener('DOMContentLoaded', function () { sweep(document); });
})();
