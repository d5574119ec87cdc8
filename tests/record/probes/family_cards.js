// Writes, as JSON, each child's card of the family's page as drawn: its place, the name as the
// browser reads it, its texts and where its links lead.
var cards = [];
var found = document.querySelectorAll('article.child');
for (var i = 0; i < found.length; i++) {
  var box = found[i].getBoundingClientRect();
  var links = found[i].querySelectorAll('a');
  cards.push({
    left: Math.round(box.left), top: Math.round(box.top), width: Math.round(box.width),
    name: found[i].querySelector('h2').textContent,
    answers: found[i].querySelector('.answers').textContent,
    level: found[i].querySelector('.level').textContent,
    week: found[i].querySelector('.week').textContent,
    links: Array.prototype.map.call(links, function (a) { return decodeURI(a.href); })
  });
}
var pre = document.createElement('pre');
pre.id = 'probe';
pre.textContent = JSON.stringify({cards: cards, scripts: document.scripts.length});
document.body.appendChild(pre);
