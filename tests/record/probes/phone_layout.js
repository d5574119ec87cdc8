// Writes to the page that holds this one in a frame, as JSON, what a reader at this width would
// meet: the width and the page's scrolling width, every element that reaches past either side,
// every box whose content is cut, every picture's text outside its picture, and the latest day of
// each chart: its label's place and height.
var width = window.innerWidth;
var outside = [], cut = [], labels = [], latest = [];
var describe = function (e) { return e.tagName.toLowerCase() + (e.id ? '#' + e.id : '') +
  (e.className && e.className.baseVal === undefined && e.className ? '.' + e.className : ''); };
var all = document.body.querySelectorAll('*');
for (var i = 0; i < all.length; i++) {
  var e = all[i], box = e.getBoundingClientRect();
  if (box.width === 0 && box.height === 0) continue;
  if (box.left < -0.5 || box.right > width + 0.5) {
    outside.push(describe(e) + ' ' + Math.round(box.left) + '..' + Math.round(box.right));
  }
  if (e instanceof HTMLElement && getComputedStyle(e).overflow !== 'visible' &&
      (e.scrollHeight > e.clientHeight + 1 || e.scrollWidth > e.clientWidth + 1)) {
    cut.push(describe(e) + ' ' + e.scrollWidth + 'x' + e.scrollHeight + ' in ' + e.clientWidth + 'x' +
             e.clientHeight);
  }
}
var pictures = document.querySelectorAll('svg');
for (var p = 0; p < pictures.length; p++) {
  var svg = pictures[p].getBoundingClientRect();
  var texts = pictures[p].querySelectorAll('text');
  for (var t = 0; t < texts.length; t++) {
    var b = texts[t].getBoundingClientRect();
    if (b.left < svg.left - 0.5 || b.right > svg.right + 0.5 || b.top < svg.top - 0.5 ||
        b.bottom > svg.bottom + 0.5) {
      labels.push(pictures[p].id + ' "' + texts[t].textContent + '"');
    }
  }
}
var charts = {'answers-per-day': 'text.day', 'minutes-per-day': 'text.day', 'life': 'text.end',
              'weeks-mul': 'text.week'};
for (var id in charts) {
  var days = document.querySelectorAll('#' + id + ' ' + charts[id]);
  if (days.length === 0) continue;
  var last = days[days.length - 1].getBoundingClientRect();
  latest.push({chart: id, text: days[days.length - 1].textContent, left: Math.round(last.left),
               right: Math.round(last.right), height: Math.round(last.height)});
}
parent.postMessage(JSON.stringify({width: width, scrollWidth: document.documentElement.scrollWidth,
  outside: outside, cut: cut, labels: labels, latest: latest}), '*');
