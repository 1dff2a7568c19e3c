// The version's files: responses read to the end while counting, and packs unpacked into the
// game's file system.
import { ASSETS_DIR } from './config.js';

// Reads a response to the end, telling how many bytes have come so far.
export async function readAll(response, onBytes) {
  if (!response.ok) throw new Error(response.url + ': ' + response.status);
  const reader = response.body.getReader();
  const parts = [];
  let length = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    parts.push(value);
    length += value.length;
    onBytes(value.length);
  }
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return bytes;
}

// A pack: "PLPK", the length of its index, the index (JSON: path and size of each file),
// then the files one after the other.
export function unpack(FS, bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (String.fromCharCode(...bytes.subarray(0, 4)) !== 'PLPK') throw new Error('not a pack');
  const indexLength = view.getUint32(4, true);
  const index = JSON.parse(new TextDecoder().decode(bytes.subarray(8, 8 + indexLength)));
  let at = 8 + indexLength;
  for (const file of index) {
    const path = ASSETS_DIR + '/' + file.path;
    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
    FS.writeFile(path, bytes.subarray(at, at + file.size));
    at += file.size;
  }
}
