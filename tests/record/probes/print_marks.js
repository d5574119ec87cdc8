// Marks the top left and the bottom right of every picture with a word of its own, "P3top" and
// "P3end", so that the printed file's text tells on which page each end of each picture lies, and
// whether its right end is on the paper at all.
var pictures = document.querySelectorAll('svg');
for (var i = 0; i < pictures.length; i++) {
  var box = pictures[i].viewBox.baseVal;
  var height = box && box.height ? box.height : pictures[i].height.baseVal.value;
  var width = box && box.width ? box.width : pictures[i].width.baseVal.value;
  var marks = [['P' + i + 'top', 1, 5, 'start'], ['P' + i + 'end', width - 1, height - 1, 'end']];
  for (var j = 0; j < 2; j++) {
    var t = document.createElementNS('http://www.w3.org/2000/svg', 'text');
    t.setAttribute('x', String(marks[j][1]));
    t.setAttribute('y', String(marks[j][2]));
    t.setAttribute('style', 'font-size:4px;fill:#fff;text-anchor:' + marks[j][3]);
    t.textContent = marks[j][0];
    pictures[i].appendChild(t);
  }
}
// And each part of the page that is kept together, a title with its chart, table or list: "S2top"
// before its first line and "S2end" after its last.
var parts = document.querySelectorAll('section.keep');
for (var k = 0; k < parts.length; k++) {
  var ends = [['S' + k + 'top', true], ['S' + k + 'end', false]];
  for (var e = 0; e < 2; e++) {
    var mark = document.createElement('div');
    mark.setAttribute('style', 'font-size:4px;line-height:4px;height:4px;color:#fff');
    mark.textContent = ends[e][0];
    if (ends[e][1]) parts[k].insertBefore(mark, parts[k].firstChild); else parts[k].appendChild(mark);
  }
}
