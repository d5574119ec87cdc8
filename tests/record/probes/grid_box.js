// Writes where the multiplication grid is drawn on the page, as "left top".
var box = document.getElementById('grid-mul').getBoundingClientRect();
var pre = document.createElement('pre');
pre.id = 'probe';
pre.textContent = Math.round(box.left) + ' ' + Math.round(box.top);
document.body.appendChild(pre);
