// Writes one line per text of every picture whose drawn box is not wholly inside the picture.
var out = [];
var pictures = document.querySelectorAll('svg');
for (var i = 0; i < pictures.length; i++) {
  var svg = pictures[i].getBoundingClientRect();
  var texts = pictures[i].querySelectorAll('text');
  for (var j = 0; j < texts.length; j++) {
    var box = texts[j].getBoundingClientRect();
    if (box.width === 0) out.push('EMPTY ' + pictures[i].id + ' ' + texts[j].textContent);
    if (box.left < svg.left - 0.5 || box.right > svg.right + 0.5 || box.top < svg.top - 0.5 ||
        box.bottom > svg.bottom + 0.5) {
      out.push('OUT ' + pictures[i].id + ' "' + texts[j].textContent + '" ' +
               [box.left - svg.left, box.top - svg.top, box.right - svg.left,
                box.bottom - svg.top].map(Math.round).join(',') + ' in ' +
               [svg.width, svg.height].map(Math.round).join('x'));
    }
  }
}
var pre = document.createElement('pre');
pre.id = 'probe';
pre.textContent = 'pictures ' + pictures.length + '\n' + out.join('\n');
document.body.appendChild(pre);
