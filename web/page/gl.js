// The canvas's WebGL context, made by the page while the code downloads: making one takes a
// good part of a first visit's wait. The game's renderer then finds it made (a canvas keeps the
// context it was first given), with the attributes the build chose (tools/web_release.py): a
// drawing buffer kept from one frame to the next among them, so that a frame draws only where
// it changed. Phones drop the context when the game is put away; the page lets it come back
// and the game then makes its textures again.
import { canvas, release } from './config.js';

// The context, or null when this browser has no WebGL.
export function makeContext() {
  if (typeof WebGLRenderingContext !== 'function') return null;
  try {
    return canvas.getContext('webgl', release.context);
  } catch (e) {
    return null;
  }
}

// Calls lost() when the browser takes the context away and restored() when it gives it back.
export function watchContext(lost, restored) {
  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();  // asks for it back
    console.warn('page->the WebGL context was lost');
    lost();
  });
  canvas.addEventListener('webglcontextrestored', () => {
    console.log('page->the WebGL context is back');
    restored();
  });
}
