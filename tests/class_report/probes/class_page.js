// Writes what the class page shows, one line each: the rows of the pupils' table (cells joined
// by "|"), their links, the hardest facts in English, and the two lists of names.
var out = [];
var rows = document.querySelectorAll('#pupils tr');
for (var i = 2; i < rows.length; i++) {
  var cells = [];
  for (var j = 0; j < rows[i].cells.length; j++) cells.push(rows[i].cells[j].textContent);
  out.push('row ' + cells.join('|'));
  out.push('link ' + rows[i].querySelector('a').getAttribute('href'));
}
document.querySelectorAll('#hardest li .en').forEach(function (e) { out.push('hard ' + e.textContent); });
['not-this-week', 'never'].forEach(function (id) {
  document.querySelectorAll('#' + id + ' li').forEach(function (e) { out.push(id + ' ' + e.textContent); });
});
var pre = document.createElement('pre');
pre.id = 'probe';
pre.textContent = out.join('\n');
document.body.appendChild(pre);
