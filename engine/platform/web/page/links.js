// Links open from the release that asked for them. A browser lets a page open another only
// inside the handler of the user's own touch or click, and the game hears of a release a
// frame later. A press on a link button arms this with the address and the button's
// rectangle (the canvas's pixels); the release over it opens the link here, at once, and the
// game's click then only takes the result (engine/platform/web/web_link_opener.cpp).
(function () {
  // The game reads a release in its next frame; an older result belongs to nothing.
  var TAKE_WITHIN_MS = 1000;
  var armed = null;   // { url, x, y, width, height }
  var opened = null;  // { url, ok, at }

  function over(point) {
    var canvas = Module.canvas;
    var box = canvas.getBoundingClientRect();
    if (!box.width || !box.height) return false;
    var x = (point.clientX - box.left) * canvas.width / box.width;
    var y = (point.clientY - box.top) * canvas.height / box.height;
    return x >= armed.x && x <= armed.x + armed.width && y >= armed.y && y <= armed.y + armed.height;
  }

  // `points`: where the lifted fingers (or the mouse) were; `allUp`: nothing is pressed now.
  function release(points, allUp) {
    if (!armed) return;
    for (var i = 0; i < points.length; ++i) {
      if (!over(points[i])) continue;
      var url = armed.url;
      armed = null;
      var page = window.open(url, '_blank');
      if (page) page.opener = null;  // the opened page gets no hold on the game's
      opened = { url: url, ok: !!page, at: performance.now() };
      return;
    }
    if (allUp) armed = null;
  }

  document.addEventListener('touchend', function (e) { release(e.changedTouches, e.touches.length === 0); }, true);
  document.addEventListener('mouseup', function (e) { if (e.button === 0) release([e], true); }, true);

  Module.flickmoorLinks = {
    arm: function (url, x, y, width, height) { armed = { url: url, x: x, y: y, width: width, height: height }; },
    disarm: function () { armed = null; },
    // 1: opened from the release; 0: the browser refused it there; -1: not opened here.
    take: function (url) {
      var last = opened;
      opened = null;
      if (!last || last.url !== url || performance.now() - last.at > TAKE_WITHIN_MS) return -1;
      return last.ok ? 1 : 0;
    }
  };
})();
