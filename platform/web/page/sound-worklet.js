// The page's audio output, on the browser's audio thread. The game mixes on the page's thread;
// this plays what it mixed. A fixed set of blocks goes round: the page fills a block (interleaved
// stereo) and sends it here, this plays it and sends it back to be filled again, so the page stays
// a few blocks ahead and nothing is allocated while playing. A block late from the page gives a
// moment of silence, never a repeat.
"use strict";

class MarvolekOutput extends AudioWorkletProcessor {
  constructor() {
    super();
    this.queue = [];  // filled blocks, oldest first
    this.offset = 0;  // frames of queue[0] already played
    this.port.onmessage = (event) => this.queue.push(event.data);
  }

  process(inputs, outputs) {
    const [left, right] = outputs[0];
    let at = 0;
    while (at < left.length && this.queue.length > 0) {
      const block = this.queue[0];
      const frames = Math.min(left.length - at, block.length / 2 - this.offset);
      for (let i = 0; i < frames; ++i) {
        left[at + i] = block[2 * (this.offset + i)];
        right[at + i] = block[2 * (this.offset + i) + 1];
      }
      at += frames;
      this.offset += frames;
      if (this.offset * 2 === block.length) {
        this.queue.shift();
        this.offset = 0;
        this.port.postMessage(block, [block.buffer]);
      }
    }
    return true;
  }
}

registerProcessor("marvolek-output", MarvolekOutput);
